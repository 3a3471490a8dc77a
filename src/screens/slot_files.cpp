#include "screens/slot_files.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/file_store.hpp"

namespace fw {

namespace fs = std::filesystem;

namespace {

bool listed(const std::string& name) {
    const auto& names = settings.slot_names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Anything at all under that name in Saves/: a slot, a folder, a link.
bool on_disk(const std::string& name) {
    std::error_code error;
    return fs::symlink_status(slot_path(name), error).type() != fs::file_type::not_found;
}

bool name_in_use(const std::string& name) {
    return listed(name) || on_disk(name);
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void unload_slot() {
    settings.current_slot = -1;
    settings.slot_name.clear();
    settings.progress = SlotProgress{};
}

// A slot name holds at most 19 characters; a longer file name put into
// Saves/ by hand is shortened when it becomes the loaded slot's name, while
// its progress is still written to the whole file name (loaded_slot_file).
std::string as_slot_name(const std::string& name) {
    return name.substr(0, SLOT_NAME_MAX);
}

}  // namespace

std::string slot_path(const std::string& name) {
    return std::string(SAVES_FOLDER) + "/" + name;
}

StoreFault list_slots() {
    make_folder(SAVES_FOLDER);  // a folder that cannot be made lists nothing, told on a save
    // Only plain files count as slots: no folders, links or special files.
    const FolderListing listing = list_regular_files(SAVES_FOLDER);
    settings.slot_names.clear();
    for (const fs::directory_entry& file : listing.files)
        settings.slot_names.push_back(file.path().filename().string());
    // The folder's own order is arbitrary on most file systems.
    std::sort(settings.slot_names.begin(), settings.slot_names.end(), listed_before);
    settings.slot_name.clear();
    settings.current_slot = -1;
    return listing.fault;
}

bool slot_loaded() {
    const int count = static_cast<int>(settings.slot_names.size());
    return settings.current_slot >= 0 && settings.current_slot < count;
}

std::string loaded_slot_file() {
    return slot_loaded() ? settings.slot_names[settings.current_slot] : std::string();
}

bool listed_before(const std::string& a, const std::string& b) {
    const auto ignoring_case = [](char x, char y) { return upper(x) < upper(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), ignoring_case))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), ignoring_case))
        return false;
    return a < b;
}

std::string next_slot_name() {
    std::string base = "New";
    std::string name = base;
    int n = 2;
    while (name_in_use(name)) {
        if (n >= SLOT_NUMBER_LIMIT) {
            base = "Con";
            n = 1;
        }
        name = base + " " + std::to_string(n);
        ++n;
    }
    return name;
}

StoreFault write_slot_file(const std::string& name, const SlotProgress& progress) {
    if (const StoreFault fault = make_folder(SAVES_FOLDER); !stored(fault)) return fault;
    const auto bytes = encode_slot(progress);
    return write_file_atomically(slot_path(name), bytes.data(), bytes.size());
}

StoreFault save_loaded_slot() {
    return slot_loaded() ? write_slot_file(loaded_slot_file(), settings.progress)
                         : StoreFault::NONE;
}

StoreFault create_slot() {
    const std::string name = next_slot_name();
    // A slot that is not on disk would take progress that is never kept.
    if (const StoreFault fault = write_slot_file(name, NEW_SLOT_PROGRESS); !stored(fault))
        return fault;
    settings.slot_names.push_back(name);
    settings.current_slot = static_cast<int>(settings.slot_names.size()) - 1;
    settings.progress = NEW_SLOT_PROGRESS;
    settings.slot_name = as_slot_name(name);
    return StoreFault::NONE;
}

void load_slot(int index) {
    if (index < 0 || index >= static_cast<int>(settings.slot_names.size())) return;
    const std::string& name = settings.slot_names[index];
    const auto bytes = read_file_prefix(slot_path(name), SLOT_FILE_SIZE);
    settings.progress = decode_slot(bytes.data(), bytes.size());
    settings.slot_name = as_slot_name(name);
    settings.current_slot = index;
}

StoreFault destroy_slot() {
    if (!slot_loaded()) return StoreFault::NONE;
    auto& names = settings.slot_names;
    if (const StoreFault fault = remove_file(slot_path(loaded_slot_file())); !stored(fault))
        return fault;
    names.erase(names.begin() + settings.current_slot);
    // The next slot moves into the freed place and is the one the panel
    // shows, so it is loaded: nothing of the destroyed slot stays in memory
    // for a later write to put into another slot's file.
    if (slot_loaded())
        load_slot(settings.current_slot);
    else
        unload_slot();
    return StoreFault::NONE;
}

bool rename_slot(const std::string& name, StoreFault* fault) {
    if (!slot_loaded() || on_disk(name)) return false;
    const StoreFault refused = rename_file(slot_path(loaded_slot_file()), slot_path(name));
    if (fault) *fault = refused;
    if (!stored(refused)) return false;
    settings.slot_names[settings.current_slot] = name;
    settings.slot_name = as_slot_name(name);
    return true;
}

bool slot_name_taken(const std::string& name) {
    const auto& names = settings.slot_names;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
        if (i != settings.current_slot && names[i] == name) return true;
    return name != loaded_slot_file() && on_disk(name);
}

}  // namespace fw
