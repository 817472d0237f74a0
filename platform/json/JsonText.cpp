#include "platform/json/JsonText.h"

#include <set>
#include <vector>

namespace Engine {

// Named (not anonymous): the parse's callback, which keeps one, is part of a template instantiation.
namespace JsonTextDetail {

// Where the parser is: one frame per open list or object, with the element it is reading.
class JsonPath {
public:
    struct Stop {
        JsonText::Fault fault;
    };

    void Open(bool array) {
        if (static_cast<int>(_frames.size()) >= JsonText::kMaxDepth)
            throw Stop{{Path(), "at most " + std::to_string(JsonText::kMaxDepth) +
                                    " levels of nested lists and objects"}};
        _frames.push_back({array, 0, false, {}, {}});
    }
    void Close() { _frames.pop_back(); }
    // A value, list or object begins: in a list it is the next element.
    void Element() {
        if (_frames.empty() || !_frames.back().array) return;
        Frame& list = _frames.back();
        if (list.started) ++list.index;
        list.started = true;
    }
    void Key(const std::string& key) {
        Frame& object = _frames.back();
        object.key = key;
        if (!object.keys.insert(key).second)
            throw Stop{{Path(), "each key once in an object (\"" + key + "\" is given twice)"}};
    }
    // `pending`: the parser stopped inside a value it has not handed over yet, so the innermost
    // list is already at its next element.
    std::string Path(bool pending = false) const {
        std::string path;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& frame = _frames[i];
            if (frame.array) {
                const bool next = pending && i + 1 == _frames.size();
                if (frame.started || next)
                    path += "[" + std::to_string(frame.index + (next && frame.started ? 1 : 0)) + "]";
            } else if (!frame.key.empty()) {
                if (!path.empty()) path += '.';
                path += frame.key;
            }
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        bool started;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<Frame> _frames;
};

} // namespace JsonTextDetail

namespace {

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag.
std::string Untagged(const char* what) {
    std::string message = what;
    if (const auto end = message.find("] ");
        message.starts_with("[json.exception") && end != std::string::npos)
        message.erase(0, end + 2);
    return message;
}

// "number overflow parsing '1e999'" -> "1e999".
std::string QuotedPart(const std::string& message) {
    const auto first = message.find('\'');
    const auto last = message.rfind('\'');
    if (first == std::string::npos || last <= first) return {};
    return message.substr(first + 1, last - first - 1);
}

} // namespace

template <typename Json>
std::optional<JsonText::Fault> JsonText::Parse(std::string_view text, Json& out, Options options) {
    using Event = typename Json::parse_event_t;
    using JsonTextDetail::JsonPath;
    JsonPath path;
    auto follow = [&path](int, Event event, Json& parsed) {
        switch (event) {
        case Event::object_start:
            path.Element();
            path.Open(false);
            break;
        case Event::array_start:
            path.Element();
            path.Open(true);
            break;
        case Event::object_end:
        case Event::array_end:
            path.Close();
            break;
        case Event::key:
            path.Key(parsed.template get_ref<const std::string&>());
            break;
        case Event::value:
            path.Element();
            break;
        }
        return true;
    };
    try {
        out = Json::parse(text.data(), text.data() + text.size(), follow, true, options.comments);
        return std::nullopt;
    } catch (const JsonPath::Stop& stop) {
        out = Json();
        return stop.fault;
    } catch (const typename Json::out_of_range& error) {
        out = Json();
        const std::string number = QuotedPart(error.what());
        return Fault{path.Path(true),
                     "a number within the range of a double" +
                         (number.empty() ? std::string() : " (" + number + " is too large)")};
    } catch (const typename Json::exception& error) {
        out = Json();
        return Fault{"", "well-formed JSON (" + Untagged(error.what()) + ")"};
    }
}

template std::optional<JsonText::Fault> JsonText::Parse(std::string_view, nlohmann::json&, Options);
template std::optional<JsonText::Fault> JsonText::Parse(std::string_view, nlohmann::ordered_json&, Options);

} // namespace Engine
