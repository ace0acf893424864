// The language the windows speak. The program's texts are written in English; a catalogue per
// language (translations/traffic-counts_<language>.ts, built into the program) holds their
// translations. The first of the user's languages that is English or has a catalogue is chosen:
// German for a desktop in German, English for one in French (no catalogue) or in English, and
// for the C locale. Qt's own texts (the buttons of boxes, the file, font, colour, print and page
// dialogs) follow in the same language, from Qt's catalogues: the system's on Linux (Debian's
// qt6-translations-l10n), built into the program on Windows.
#pragma once

#include <QString>
#include <QStringList>

// The languages the program has a catalogue of, as their catalogues name them: "de".
QStringList translatedLanguages();

// The catalogue that the user's languages, most wanted first, as QLocale::uiLanguages() gives
// them ("de-DE", "en-US", "C"), choose among `available`: a language matches its own catalogue
// or its base language's ("de-AT" matches "de"). The empty text for English, the texts' own
// language, when an English language or C comes first or none matches.
QString chosenLanguage(const QStringList& uiLanguages, const QStringList& available);

// Installs the catalogues of `language` (one of translatedLanguages()) into the application, the
// program's and Qt's, in place of those an earlier call installed; the empty text, English,
// installs none. False when the program's could not be loaded. Texts made before the call keep
// their language: the program chooses its language before it makes its windows.
bool useLanguage(const QString& language);

// The language the system's user interface languages choose (QLocale::system().uiLanguages()):
// useLanguage of chosenLanguage. Returns the chosen language.
QString useSystemLanguage();
