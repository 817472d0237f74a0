/*
 * Adapts one stored key per object to a typed load and save pair by forwarding to SaveData;
 * nothing is cached, so every Load asks the store again with the default given at construction.
 */
#include "flow/PreferencesPersistence.h"

#include "flow/SaveData.h"

#include <utility>

namespace Morvane {

PreferencesBoolPersistence::PreferencesBoolPersistence(Engine::SettingsStore& store, std::string name,
                                                       bool defaultValue)
    : _store(store), _path(std::move(name)), _default(defaultValue) {}
bool PreferencesBoolPersistence::Load() {
    // The default is passed as 1 or 0 and the result compared with 1, so a stored 2 reads false
    // even when the default is true.
    return SaveData::GetBool(_store, _path, _default);
}
void PreferencesBoolPersistence::Save(bool boolean) {
    SaveData::SetBool(_store, _path, boolean);
}

PreferencesFloatPersistence::PreferencesFloatPersistence(Engine::SettingsStore& store, std::string name,
                                                         float defaultValue)
    : _store(store), _path(std::move(name)), _default(defaultValue) {}
float PreferencesFloatPersistence::Load() {
    // Load itself writes nothing, so a key never saved follows whatever default this object was
    // built with.
    return SaveData::GetFloat(_store, _path, _default);
}
void PreferencesFloatPersistence::Save(float data) {
    SaveData::SetFloat(_store, _path, data);
}

PreferencesIntPersistence::PreferencesIntPersistence(Engine::SettingsStore& store, std::string name,
                                                     int defaultValue)
    : _store(store), _path(std::move(name)), _default(defaultValue) {}
int PreferencesIntPersistence::Load() {
    return SaveData::GetInt(_store, _path, _default);
}
void PreferencesIntPersistence::Save(int data) {
    SaveData::SetInt(_store, _path, data);
}

} // namespace Morvane
