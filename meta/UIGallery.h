#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

// The collection screen. For now only whether it is open, which the start screen checks so that
// touches on the gallery never start a ride; tabs, pages and purchases come with the collection.
class UIGallery : public Engine::Component {
public:
    static UIGallery* Instance() { return _instance.Get(); }

    bool IsOpened() const { return _isOpened; }
    void Open() { _isOpened = true; }
    void Close() { _isOpened = false; }

    void OnCreated() override { _instance = this; }

private:
    static inline Engine::Ref<UIGallery> _instance;
    bool _isOpened = false;
};

} // namespace Morvane
