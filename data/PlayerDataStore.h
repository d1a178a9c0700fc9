#pragma once
// Where the player record lives between runs: one JSON text under the preference key
// "PlayerData".
//
// The record is never lost. Each save also keeps a copy under "PlayerData_lastgood" once the
// written text has been read back cleanly. A stored text that is not a record, or has fields
// that cannot be read, is set aside under "PlayerData_corrupt_<time>" before anything else
// happens, an error is logged, and the last good copy is loaded instead; without one, what
// could be read of the text (or a fresh record) is used.
//
// The preference store commits each write on its own, so a process killed during a save
// leaves either the old or the new text under each key. The main key is written first and
// the copy second: a kill between the two leaves a readable main record and an older copy.
#include <string>

#include "data/PlayerData.h"
#include "core/RecordOptions.h"
#include "engine/core/DateTime.h"

class PlayerDataStore {
 public:
  static std::string Key();          // "PlayerData"
  static std::string LastGoodKey();  // "PlayerData_lastgood"
  static std::string CorruptKeyPrefix();  // "PlayerData_corrupt_"

  // A fresh record, with the theme progress of test mode when it is on.
  static PlayerData CreateFresh(const RecordOptions& options);

  // Reads the stored record (see above); a fresh record when nothing is stored. `now` names
  // the key a corrupt text is kept under.
  static PlayerData Load(const RecordOptions& options) { return Load(options, DateTime::Now()); }
  static PlayerData Load(const RecordOptions& options, const DateTime& now);

  // Replaces the stored text with the record's and refreshes the last good copy.
  static void Save(const PlayerData& record);
};
