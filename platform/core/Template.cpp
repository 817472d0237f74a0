/*
 * Numbers templates from one process-wide counter starting at 1, so 0 stays with
 * default-constructed ones, and skips building when no build step is set.
 */
#include "platform/core/Template.h"

namespace Engine {

namespace {
std::uint32_t NextTemplateId() {
    static std::uint32_t next = 1;
    return next++;
}
} // namespace

Template::Template(std::string name, Build build)
    : _name(std::move(name)), _build(std::move(build)), _id(NextTemplateId()) {}

void Template::BuildInto(SceneObject& root) const {
    if (_build) _build(root);
}

} // namespace Engine
