/*
 * Links a Progress to its bar and text. The progress's update event rewrites the remaining steps,
 * while the fill moves separately, through the inherited animation that feeds each value to
 * UpdateLabelRound.
 */
#include "economy/UI_Progress.h"

#include "platform/ui/Image.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"

#include <charconv>
#include <string_view>

namespace Morvane {

void UI_Progress::SetProgress(Progress* progress) {
    // The old progress is left first, as its listener would keep writing to this label.
    if (Progress* old = _progress.Get(); old && _updated) old->OnUpdated().Remove(_updated);
    _updated = {};
    _progress = progress;
    if (progress) _updated = progress->OnUpdated().Add([this](Progress& p) { UpdateLabel(p); }, this);
}

void UI_Progress::SetImage(Engine::Image* image) {
    _image = image;
}

void UI_Progress::SetText(TextLabel* text) {
    _text = text;
}

void UI_Progress::OnDestroyed() {
    SetProgress(nullptr);
}

void UI_Progress::LerpToPercentage() {
    const Progress* progress = _progress.Get();
    // Starts from an empty bar whatever it shows now; without a progress the target is 0 too.
    AnimateLabel(0.0f, progress ? progress->Percentage : 0.0f, _speed, _curve);
}

void UI_Progress::LerpToFull() {
    AnimateLabel(0.0f, 1.0f, _speed, _curve);
}

void UI_Progress::UpdateLabel(Progress& progress) {
    char* begin = _buffer.data();
    *begin = 'x';
    // Writes behind the 'x', so 7 steps left read "x7"; the view carries the length and needs no
    // terminator.
    char* end = std::to_chars(begin + 1, begin + _buffer.size(), progress.Remaining()).ptr;
    SetTextOf(_text.Get(), std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

void UI_Progress::UpdateLabelRound(float updatedAmount) {
    _shown = updatedAmount;
    if (Engine::Image* image = _image.Get()) image->SetFillAmount(updatedAmount);
}

} // namespace Morvane
