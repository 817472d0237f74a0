#pragma once
#include "platform/core/Component.h"

#include <cstdint>

namespace Morvane {

class ObjectPool;

// Base of every pooled kind, on the root object of its template. Copies are handed out and taken
// back by their template's pool (ObjectPools); a copy finds that pool through its identity, the
// id of the template it was made from, so even a copy made outside the pool can be returned.
class Poolable : public Engine::Component {
public:
    static constexpr int DEFAULT_LIMIT = 150;

    // The most copies the pool of this template creates.
    int Limit() const { return _limit; }
    void SetLimit(int limit) { _limit = limit; }

    // The pool identity: set by the pool that made this copy, else the template id of its object.
    std::uint32_t GetIdentity() const;
    void Initialize(std::uint32_t identity);

    // Gives this copy back to its template's pool.
    void Return();
    // Returns every handed-out copy of this copy's template.
    void ReturnAll();

private:
    friend class ObjectPool;

    int _limit = DEFAULT_LIMIT;
    bool _initialized = false;
    std::uint32_t _identity = 0;
    // Bookkeeping of the pool that holds this copy, so Return needs no search.
    bool _tracked = false; // counted by a pool
    bool _inPool = false;  // hidden in the pool's stack of available copies
};

} // namespace Morvane
