#pragma once
#include <string>

namespace Engine {
class SettingsStore;
}

namespace Morvane {

// One setting behind an interface, so its owner does not care where it is kept.
class IBoolPersistence {
public:
    virtual ~IBoolPersistence() = default;
    virtual bool Load() = 0;
    virtual void Save(bool boolean) = 0;
};

class IFloatPersistence {
public:
    virtual ~IFloatPersistence() = default;
    virtual float Load() = 0;
    virtual void Save(float data) = 0;
};

class IIntPersistence {
public:
    virtual ~IIntPersistence() = default;
    virtual int Load() = 0;
    virtual void Save(int data) = 0;
};

// Stored-settings implementations under the key `name`; the store must outlive them. The bool is
// kept as an integer and reads true only when it is exactly 1.
class PreferencesBoolPersistence final : public IBoolPersistence {
public:
    PreferencesBoolPersistence(Engine::SettingsStore& store, std::string name, bool defaultValue);
    bool Load() override;
    void Save(bool boolean) override;

private:
    Engine::SettingsStore& _store;
    std::string _path;
    bool _default;
};

class PreferencesFloatPersistence final : public IFloatPersistence {
public:
    PreferencesFloatPersistence(Engine::SettingsStore& store, std::string name, float defaultValue);
    float Load() override;
    void Save(float data) override;

private:
    Engine::SettingsStore& _store;
    std::string _path;
    float _default;
};

class PreferencesIntPersistence final : public IIntPersistence {
public:
    PreferencesIntPersistence(Engine::SettingsStore& store, std::string name, int defaultValue);
    int Load() override;
    void Save(int data) override;

private:
    Engine::SettingsStore& _store;
    std::string _path;
    int _default;
};

} // namespace Morvane
