// The contact sheet for reviewing the art: every sprite and frame, enlarged
// and labelled, on one picture (written beside Assets/, not inside it).
#pragma once

#include <vector>

#include "outputs.hpp"

namespace fw::forge {

Canvas review_sheet(const std::vector<Picture>& pictures);

}  // namespace fw::forge
