#pragma once
// The settings store: sections of "key = value" lines in an INI file under the config
// directory ("settings.ini"). Values are kept as text; Get leaves the caller's value alone when
// the key is absent or does not parse, so the caller's defaults survive.
#include <string>
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace IO {

class Persistence {
public:
    // Loads the file, replacing what is held. A missing file gives an empty store (true);
    // a malformed line is skipped with a warning on stderr naming file:line.
    static bool ReadSettings();
    // Writes the store atomically; false (old file intact) when it cannot.
    static bool WriteSettings();

    static bool Get(const char* section, const char* key, int32& value);
    static bool Get(const char* section, const char* key, bool& value);
    static bool Get(const char* section, const char* key, float& value);
    static bool Get(const char* section, const char* key, System::String& value);
    static int32 GetInt(const char* section, const char* key, int32 defaultValue);
    static bool GetBool(const char* section, const char* key, bool defaultValue);
    static float GetFloat(const char* section, const char* key, float defaultValue);
    static System::String GetString(const char* section, const char* key, const System::String& defaultValue);

    static void Set(const char* section, const char* key, int32 value);
    static void Set(const char* section, const char* key, bool value);
    static void Set(const char* section, const char* key, float value);
    static void Set(const char* section, const char* key, const System::String& value);
    static void Set(const char* section, const char* key, const char* value) { Set(section, key, System::String(value)); }
    static bool Remove(const char* section, const char* key);
    // Forgets everything held (the file is untouched).
    static void Clear();

    // The settings file; defaults to <config directory>/settings.ini.
    static System::String GetFileName();
    static void SetFileName(const System::String& path);

    // Where saves are kept: the save directory unless pointed elsewhere for a while.
    static System::String GetSavePath();
    static void SetSavePath(const System::String& path);
};

}  // namespace IO
