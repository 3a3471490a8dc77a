// Save slots on disk: one 16-byte file per slot in "Saves/", named by the
// slot. The list of slots and the loaded one live in the settings record.
#pragma once

#include <string>

#include "core/file_store.hpp"
#include "core/settings.hpp"

namespace fw {

inline constexpr const char* SAVES_FOLDER = "Saves";
constexpr std::size_t SLOT_NAME_MAX = SLOT_NAME_CAPACITY - 1;  // 19 characters
constexpr int SLOT_NUMBER_LIMIT = 1000000;                     // "New n" gives way to "Con n" here

// A new slot: one level, the railgun, no secondary weapon, no best scores.
constexpr SlotProgress NEW_SLOT_PROGRESS{1, 1, 0, 0, {0, 0, 0}};

// "Saves/" + name.
std::string slot_path(const std::string& name);
// Rebuilds slot_names from the plain files of "Saves/" (creating the
// folder when missing), sorted by name, and leaves no slot loaded. A
// "Saves" that leads out of the game's folder lists no slot (the fault).
StoreFault list_slots();
// Whether a slot is loaded (current_slot names an entry of the list).
bool slot_loaded();
// The file name of the loaded slot, whole even where slot_name is cut
// short; empty when none is loaded.
std::string loaded_slot_file();
// The name a new slot gets: "New", "New 2", "New 3", ...
std::string next_slot_name();
// Creates, writes and loads a new slot. When its file cannot be written,
// nothing changes and the fault says why.
StoreFault create_slot();
// Loads listed slot index: a missing or short file leaves zeros.
void load_slot(int index);
// Writes progress to the slot file through a temporary file renamed into
// place, so a failure part-way leaves the previous progress intact. Makes
// "Saves/" first when it is missing.
StoreFault write_slot_file(const std::string& name, const SlotProgress& progress);
// Writes progress to the loaded slot's own file; nothing happens (NONE)
// when no slot is loaded.
StoreFault save_loaded_slot();
// Deletes the loaded slot's file and closes the gap in the list; the slot
// that moves into the place is loaded. A file that cannot be deleted keeps
// its slot, and the fault says why.
StoreFault destroy_slot();
// Gives the loaded slot a new name, on disk and in the list. A name that is
// in use on disk, or a rename the disk refuses, keeps the old name (false;
// the fault, when the disk refused, in *fault).
bool rename_slot(const std::string& name, StoreFault* fault = nullptr);
// Whether the name belongs to another slot than the loaded one, or to
// anything else in "Saves/".
bool slot_name_taken(const std::string& name);
// Slot listing order: by name ignoring case, then by the exact bytes.
bool listed_before(const std::string& a, const std::string& b);

}  // namespace fw
