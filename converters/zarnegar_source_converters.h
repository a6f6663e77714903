// The converters out of Zarnegar text: into Erab (Z2E), IranSystem (Z2I), Dalu (Z2D), Dalu2
// (Z2D2) and Sayeh (Z2S).
//
// Zarnegar text comes in two forms, and each converter has a variant for each. Import text is a
// plain file with one code per letter in reading order and the switches "/Lat/" and "/Far/"
// around Latin stretches; the plain-text variant chooses the letter forms from the neighbours
// and keeps in the state word whether a "/Lat/" stretch is open.
// A document body holds the printed glyphs, with marks as separate bytes after their base glyph,
// and control records that the engine's control-code reader takes before the converter sees a
// position; the document variant learns from that reader whether the current font is Latin (the
// state word), the symbol font, and how the paragraph orders its Latin text.
#pragma once

#include "converters/converter.h"
#include "converters/probe_call.h"

namespace dalu {

// What the Zarnegar-source converters share with the engine's document route. The engine owns
// it (inside its Zarnegar state) and resets it at the start of every file.
struct ZarnegarTextState {
    // The input is the body of a Zarnegar document: the document variant converts it.
    bool documentMode = false;
    // The current paragraph head began with byte 02: its Latin text is stored in reading order
    // and written as it comes; otherwise Latin text is collected and written reversed.
    bool paragraphLead2 = false;
    // The current font is the symbol font, whose characters stand for whole phrases.
    bool symbolFont = false;

    void Reset() { *this = ZarnegarTextState{}; }
};

// Each converter is compiled for the driver's ConverterCall and for the ProbeCall that finds the
// bytes of import text that its map alone writes (converters/probe_call.h).
template <class Call>
int ConvertZ2E(const Call& call);
template <class Call>
int ConvertZ2I(const Call& call);
template <class Call>
int ConvertZ2D(const Call& call);
template <class Call>
int ConvertZ2D2(const Call& call);
template <class Call>
int ConvertZ2S(const Call& call);

// The document variants for the probe that finds the bytes of a document's text that the map
// alone writes, or that their two neighbours decide. A probe stands for a position where the
// symbol font is off and no Latin stretch is waiting to be written; the driver takes its results
// only at such positions, and only for bytes that begin no control record.
int ProbeZ2EDocument(const ProbeCall& call);
int ProbeZ2IDocument(const ProbeCall& call);
int ProbeZ2DDocument(const ProbeCall& call);
int ProbeZ2D2Document(const ProbeCall& call);
int ProbeZ2SDocument(const ProbeCall& call);

// A Latin stretch of a document that the document variant is still collecting when the text
// ends: written reversed, as the variant writes it at the first byte that is not Latin text.
void WritePendingZarnegarLatin(const ConverterCall& call);

}  // namespace dalu
