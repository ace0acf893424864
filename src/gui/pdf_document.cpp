#include "platform/pdf_document.h"

#include <QBuffer>
#include <QPdfWriter>

namespace {

void setUp(QPdfWriter& writer, const QPageLayout& layout, const QString& title) {
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Traffic Counts"));
}

}  // namespace

QByteArray paintedPdf(const QPageLayout& layout, const QString& title,
                      const std::function<bool(QPaintDevice&)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        setUp(writer, layout, title);
        painted = paint(writer);
    }  // the writer finishes the file when it goes
    return painted ? bytes : QByteArray();
}

bool onPdfPage(const QPageLayout& layout, const std::function<bool(QPaintDevice&)>& measure) {
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    setUp(writer, layout, QString());
    return measure(writer);
}
