#include "forge.hpp"

namespace fw::forge {

ForgeReport run_forge(const std::string&, const std::string&, const std::string&) {
    return {};
}

}  // namespace fw::forge
