// The annotation (footnote) areas of a document: whether one is open and where it stands, the
// numbers of the annotations, and when the annotation store goes out. An area's text goes to the
// annotation store (html_writer.h), which is written below a rule at the end of the page.
#pragma once

#include "halvocon/html_writer.h"
#include "halvocon/page_geometry.h"

namespace dalu {

class Annotations {
public:
    Annotations(const PageMarkup& markup, HtmlWriter& writer, PageGeometry& geometry)
        : markup_(markup), writer_(writer), geometry_(geometry) {}

    AreaState State() const { return state_; }
    bool InArea() const { return state_ != AreaState::Off; }
    // The area has opened and its first paragraph has not begun.
    bool AtFirstParagraph() const { return state_ == AreaState::FirstParagraph; }

    // Record 248: an area opens; its text goes to the store.
    void Start();
    // Record 247 (not byte 2 = 5): the area closes. With the "Annote" element on its text stays
    // in the store; with it off the text is taken back.
    void End();

    // A paragraph begins; the first one of an open area is the area's.
    void ParagraphBegun();
    // The area's first element was not a line head: the area's first paragraph has begun all
    // the same.
    void FirstParagraphBegun();
    // A paragraph ends.
    void ParagraphEnded();
    // A paragraph begins with a Start Parag note unless the one before it ended inside an area
    // that has since closed.
    bool ParagraphNoteDue() const { return !(paragraphEndedInArea_ && !InArea()); }

    // The field 0C inside an area: the annotation number, which counts on.
    int& Number() { return number_; }
    // The number of the next annotation reference.
    int NextReference() { return reference_++; }
    // The page's annotations go out below a rule, with the "Annote" element on.
    void WriteStore();
    // A new page: the numbers start again.
    void PageTurned() {
        number_ = 1;
        reference_ = 1;
    }

private:
    const PageMarkup& markup_;
    HtmlWriter& writer_;
    PageGeometry& geometry_;
    AreaState state_ = AreaState::Off;
    bool paragraphEndedInArea_ = false;
    int number_ = 1;     // the field 0C inside an annotation area
    int reference_ = 1;  // the numbers of the annotation references
};

}  // namespace dalu
