#include "screens/slot_files.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

bool listed(const std::string& name) {
    const auto& names = settings.slot_names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A slot name holds at most 19 characters; a longer file name put into
// Saves/ by hand is shortened when it becomes the loaded slot's name.
std::string as_slot_name(const std::string& name) {
    return name.substr(0, SLOT_NAME_MAX);
}

// Only plain files count as slots: no folders, links or special files.
bool plain_file(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.symlink_status(error).type() == fs::file_type::regular;
}

}  // namespace

std::string slot_path(const std::string& name) {
    return std::string(SAVES_FOLDER) + "/" + name;
}

void list_slots() {
    std::error_code error;
    if (!fs::exists(SAVES_FOLDER, error)) fs::create_directory(SAVES_FOLDER, error);
    settings.slot_names.clear();
    for (fs::directory_iterator it(SAVES_FOLDER, error), end; !error && it != end;
         it.increment(error)) {
        if (plain_file(*it)) settings.slot_names.push_back(it->path().filename().string());
    }
    settings.slot_name.clear();
    settings.current_slot = -1;
}

bool slot_loaded() {
    const int count = static_cast<int>(settings.slot_names.size());
    return settings.current_slot >= 0 && settings.current_slot < count;
}

std::string next_slot_name() {
    std::string base = "New";
    std::string name = base;
    int n = 2;
    while (listed(name)) {
        if (n >= SLOT_NUMBER_LIMIT) {
            base = "Con";
            n = 1;
        }
        name = base + " " + std::to_string(n);
        ++n;
    }
    return name;
}

bool write_slot_file(const std::string& name, const SlotProgress& progress) {
    const auto bytes = encode_slot(progress);
    return write_file_atomically(slot_path(name), bytes.data(), bytes.size());
}

void create_slot() {
    const std::string name = next_slot_name();
    settings.slot_names.push_back(name);
    settings.current_slot = static_cast<int>(settings.slot_names.size()) - 1;
    settings.progress = NEW_SLOT_PROGRESS;
    write_slot_file(name, settings.progress);
    settings.slot_name = as_slot_name(name);
}

void load_slot(int index) {
    if (index < 0 || index >= static_cast<int>(settings.slot_names.size())) return;
    const std::string& name = settings.slot_names[index];
    const auto bytes = read_file_prefix(slot_path(name), SLOT_FILE_SIZE);
    settings.progress = decode_slot(bytes.data(), bytes.size());
    settings.slot_name = as_slot_name(name);
    settings.current_slot = index;
}

void destroy_slot() {
    if (!slot_loaded()) return;
    auto& names = settings.slot_names;
    std::error_code error;
    fs::remove(slot_path(names[settings.current_slot]), error);
    names.erase(names.begin() + settings.current_slot);
    settings.slot_name.clear();
    // A later slot moves into the freed place and keeps the selection;
    // destroying the last one leaves nothing selected.
    if (settings.current_slot >= static_cast<int>(names.size())) settings.current_slot = -1;
}

void rename_slot(const std::string& name) {
    if (!slot_loaded()) return;
    std::error_code error;
    // The listed name is the file's own, even when it was too long to load whole.
    fs::rename(slot_path(settings.slot_names[settings.current_slot]), slot_path(name), error);
    settings.slot_names[settings.current_slot] = name;
    settings.slot_name = as_slot_name(name);
}

bool slot_name_taken(const std::string& name) {
    const auto& names = settings.slot_names;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (i != settings.current_slot && names[i] == name) return true;
    return false;
}

}  // namespace fw
