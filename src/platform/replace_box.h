// The question before "Save as PDF..." replaces a file that is no PDF: a name chosen by a slip in
// the save dialog (the day's own simulation file, a letter) would otherwise cost that file.
#pragma once

class QString;
class QWidget;

// Names the file and asks whether the PDF replaces it; "Replace" answers true, "Cancel" (the
// default, so Enter and Escape both keep the file) false.
bool askReplaceWithPdf(QWidget* owner, const QString& file);
