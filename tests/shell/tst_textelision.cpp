// SPDX-License-Identifier: MIT
#include "shell/textelision.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

using namespace zentrik;

namespace {

// Checks that elideText() shortens a message to a given pixel width while keeping its important
// parts. Each row of elision_data() gives a text, a sample string whose measured width is the
// room, and the start and end the result must have. elision() measures sample and result with the
// same font metrics, so no pixel count is tied to one font.
const QChar kEllipsis(0x2026);

}

class TextElisionTest : public QObject
{
    Q_OBJECT

private slots:
    void elision_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf");  // the room: as wide as this text
        QTest::addColumn<QString>("start");    // what the shortened text starts with
        QTest::addColumn<QString>("end");      // and ends with
        const QString reason = QStringLiteral(" : レコードがひとつもありません");
        const QString label = QStringLiteral("HEX ファイルのオープンエラー : ");
        const QString path = QStringLiteral("/home/user/projects/avr/firmware/releases/odd/empty.hex");
        QTest::newRow("fits: unchanged") << label + path + reason << label + path + reason << label + path + reason
                                         << label + path + reason;
        // The room is seven characters wide but only the first four are pinned, which leaves slack
        // for the ellipsis.
        QTest::newRow("no path: cut at the end")
            << QStringLiteral("ライタと通信ができませんでした。(Command_S)") << QStringLiteral("ライタと通信が")
            << QStringLiteral("ライタと") << QString(kEllipsis);
        // Only "/h" of the folders is pinned, so the exact cut may vary with the font; the file
        // name and reason must survive whole.
        QTest::newRow("folders give way first")
            << label + path + reason << label + QStringLiteral("/home/…/empty.hex") + reason
            << label + QStringLiteral("/h") << QStringLiteral("/empty.hex") + reason;
        QTest::newRow("then the file name") << label + path + reason << label + QStringLiteral("/ho…ex") + reason
                                            << label + QStringLiteral("/") << reason;
        QTest::newRow("a path at the end") << label + path << label + QStringLiteral("/home/…/empty.hex")
                                           << label + QStringLiteral("/h") << QStringLiteral("/empty.hex");
        QTest::newRow("a Windows path") << label + QStringLiteral("C:\\Users\\user\\Documents\\avr\\odd\\empty.hex")
                                               + reason
                                        << label + QStringLiteral("C:\\Us…\\empty.hex") + reason
                                        << label + QStringLiteral("C:") << QStringLiteral("\\empty.hex") + reason;
        // Label plus four characters cannot hold the whole reason, so the result ends in the
        // ellipsis instead.
        QTest::newRow("too narrow for the reason: cut at the end")
            << label + path + reason << label + QStringLiteral("レコード") << label << QString(kEllipsis);
    }

    // The shortened text fits its room and keeps what matters whole.
    void elision()
    {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QFontMetrics metrics(QGuiApplication::font());
        const int width = metrics.horizontalAdvance(widthOf);
        const QString shown = elideText(text, metrics, width);
        // An exact fit is allowed: the first row's room equals its text's width.
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        QVERIFY2(shown.startsWith(start), qPrintable(shown));
        QVERIFY2(shown.endsWith(end), qPrintable(shown));
        // Compares two truth values: the text stays unchanged exactly when the room was measured
        // from the text itself.
        QCOMPARE(shown == text, widthOf == text);
    }
};

QTEST_MAIN(TextElisionTest)
#include "tst_textelision.moc"
