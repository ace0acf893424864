#include "gui/pdf_document.h"

#include <QBuffer>
#include <QPdfWriter>

namespace {

void setUp(QPdfWriter& writer, const QPageLayout& layout, const QString& title,
           const QString& creator) {
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(creator);
}

}  // namespace

QByteArray paintedPdf(const QPageLayout& layout, const QString& title,
                      const std::function<bool(QPdfWriter&)>& paint, const QString& creator) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        setUp(writer, layout, title, creator);
        painted = paint(writer);
    }  // the writer finishes the file when it goes
    return painted ? bytes : QByteArray();
}

bool onPdfPage(const QPageLayout& layout, const std::function<bool(QPaintDevice&)>& measure) {
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    setUp(writer, layout, QString(), QString());
    return measure(writer);
}
