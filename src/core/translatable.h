// Marks the core's texts that the windows show in the user's language. lupdate finds a marked
// text by the macro's name and lists it under its context; in the core the macro is the text
// itself, so the core, the command-line tool and the files keep the English text. The Qt layer
// translates a marked text where it shows it, with QCoreApplication::translate(context, text)
// (platform/core_texts.h).
//
// The definition is Qt's own, token for token, so that a file that includes Qt's headers as
// well sees one macro.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
