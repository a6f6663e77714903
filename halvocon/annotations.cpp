#include "halvocon/annotations.h"

namespace dalu {

void Annotations::Start() {
    writer_.OpenArea();
    state_ = AreaState::FirstParagraph;
    geometry_.AreaStarted();
}

void Annotations::End() {
    writer_.CloseArea(markup_.On(Option::Annote));
    state_ = AreaState::Off;
    geometry_.AreaEnded();
}

void Annotations::ParagraphBegun() {
    paragraphEndedInArea_ = false;
    FirstParagraphBegun();
}

void Annotations::FirstParagraphBegun() {
    if (state_ == AreaState::FirstParagraph) state_ = AreaState::Open;
}

void Annotations::ParagraphEnded() {
    if (InArea()) paragraphEndedInArea_ = true;
}

void Annotations::WriteStore() {
    if (markup_.On(Option::Annote) && !writer_.StoreEmpty()) writer_.WriteStore();
}

}  // namespace dalu
