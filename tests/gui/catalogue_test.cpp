// The catalogues of other languages are complete: every text that lupdate finds in the sources
// today has its translation in the catalogue built into the program, with the same places
// (%1, %2 ...) as its English text; and no catalogue holds a text left unfinished or one whose
// source is gone.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include "platform/languages.h"
#include "waits.h"

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty
};

// The messages of a catalogue's XML (a .ts file).
QList<Message> messagesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView name = xml.name();
        if (name == u"context") {
            context.clear();
        } else if (name == u"name" && context.isEmpty()) {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = {context, {}, {}, {}, {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"translation") {
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    return xml.hasError() ? QList<Message>{} : messages;
}

// The places of a text: "%1", "%2" ... as a set, each once.
QSet<QString> placesOf(const QString& text) {
    static const QRegularExpression kPlace(QStringLiteral("%[1-9]"));
    QSet<QString> places;
    for (const QRegularExpressionMatch& place : kPlace.globalMatch(text)) places << place.captured();
    return places;
}

QString named(const Message& message) {
    return message.context + QStringLiteral(": ") + message.source;
}

QString cataloguePath(const QString& language) {
    return QStringLiteral(TRAFFIC_SOURCE_DIR "/translations/traffic-counts_%1.ts").arg(language);
}

}  // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void everyCatalogueIsFinishedAndKeepsThePlaces_data();
    void everyCatalogueIsFinishedAndKeepsThePlaces();
    void theBuiltCatalogueTranslatesEveryTextOfTheSources_data();
    void theBuiltCatalogueTranslatesEveryTextOfTheSources();
};

void CatalogueTest::everyCatalogueIsFinishedAndKeepsThePlaces_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : translatedLanguages()) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void CatalogueTest::everyCatalogueIsFinishedAndKeepsThePlaces() {
    QFETCH(QString, language);
    const QList<Message> messages = messagesOf(cataloguePath(language));
    QVERIFY2(!messages.isEmpty(), qPrintable(cataloguePath(language)));
    for (const Message& message : messages) {
        QVERIFY2(message.type.isEmpty(), qPrintable(message.type + ": " + named(message)));
        QVERIFY2(!message.translation.isEmpty(), qPrintable(named(message)));
        QVERIFY2(placesOf(message.translation) == placesOf(message.source),
                 qPrintable(named(message) + " -> " + message.translation));
    }
}

void CatalogueTest::theBuiltCatalogueTranslatesEveryTextOfTheSources_data() {
    everyCatalogueIsFinishedAndKeepsThePlaces_data();
}

// lupdate reads the same folders as the build's update_translations into a fresh catalogue; the
// built one must translate each of its texts.
void CatalogueTest::theBuiltCatalogueTranslatesEveryTextOfTheSources() {
    QFETCH(QString, language);
    QTemporaryDir work;
    const QString fresh = work.filePath(QStringLiteral("traffic-counts_%1.ts").arg(language));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(TRAFFIC_SOURCE_DIR));
    lupdate.start(QStringLiteral(TRAFFIC_LUPDATE),
                  {"-silent", "-locations", "none", "-I", "src", "src/core", "src/platform",
                   "src/gui", "-ts", fresh});
    QVERIFY(lupdate.waitForStarted());
    WAIT_VERIFY(lupdate.state() == QProcess::NotRunning);
    QCOMPARE(lupdate.exitCode(), 0);
    const QList<Message> found = messagesOf(fresh);
    QVERIFY(found.size() > 100);

    QTranslator built;
    QVERIFY(built.load(QStringLiteral("traffic-counts_") + language, QStringLiteral(":/i18n")));
    for (const Message& message : found) {
        const QString translation =
            built.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData(),
                            message.comment.isEmpty() ? nullptr : message.comment.toUtf8().constData());
        QVERIFY2(!translation.isEmpty(), qPrintable("not translated: " + named(message)));
    }
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "catalogue_test.moc"
