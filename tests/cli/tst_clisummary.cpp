// SPDX-License-Identifier: MIT
// How a bench run sums its boards up: the exit status of several, and the
// table on stdout.
#include "cli/cliresult.h"
#include "cli/exitstatus.h"
#include "cli/summarytable.h"

#include <QTest>

using namespace zentrik;

// Feeds hand-made results to mostSerious, summaryTable and summaryMessage and compares what comes
// back, measuring columns with displayWidth. Statuses travel through a data table, and
// QTest::addColumn and QFETCH can carry ExitStatus only because it is declared to Qt's meta-type
// system. The table and message tests build their results through board and then change just the
// fields they are about.
Q_DECLARE_METATYPE(zentrik::ExitStatus)

namespace {

CliResult board(const QString &port, ExitStatus status, const QString &message)
{
    CliResult result;
    result.port = port;
    result.status = status;
    result.message = message;
    // The table is expected to show this as "12.3 s", so the second decimal is there to be
    // dropped.
    result.seconds = 12.34;
    return result;
}

}

class TestCliSummary : public QObject
{
    Q_OBJECT

private slots:
    void mostSerious_data();
    void mostSerious();
    void columnsLineUpOnATerminal();
    void messageOfABoard();
};

void TestCliSummary::mostSerious_data()
{
    QTest::addColumn<ExitStatus>("lesser");
    QTest::addColumn<ExitStatus>("graver");

    // The rows form a chain: the graver status of one is the lesser of the next, from Success up
    // to Interrupted. A new status has to be fitted in between two neighbours.
    QTest::newRow("a mismatch over success") << ExitStatus::Success << ExitStatus::VerifyMismatch;
    QTest::newRow("a rejected chip over a mismatch") << ExitStatus::VerifyMismatch << ExitStatus::DeviceRejected;
    QTest::newRow("a failing line over a chip") << ExitStatus::DeviceRejected << ExitStatus::CommunicationFailed;
    QTest::newRow("no writer over a failing line") << ExitStatus::CommunicationFailed << ExitStatus::WriterNotFound;
    QTest::newRow("the file over a writer") << ExitStatus::WriterNotFound << ExitStatus::FileError;
    QTest::newRow("usage over the file") << ExitStatus::FileError << ExitStatus::Usage;
    QTest::newRow("the tool over usage") << ExitStatus::Usage << ExitStatus::Failure;
    QTest::newRow("a stop over everything") << ExitStatus::Failure << ExitStatus::Interrupted;
}

void TestCliSummary::mostSerious()
{
    QFETCH(ExitStatus, lesser);
    QFETCH(ExitStatus, graver);
    // The namespace is needed because the plain name would find this test function first. Both
    // argument orders must give the graver status.
    QCOMPARE(zentrik::mostSerious(lesser, graver), graver);
    QCOMPARE(zentrik::mostSerious(graver, lesser), graver);
    QCOMPARE(zentrik::mostSerious(lesser, lesser), lesser);
}

void TestCliSummary::columnsLineUpOnATerminal()
{
    const QString table = summaryTable({
        board(QStringLiteral("COM3"), ExitStatus::Success, QString::fromUtf8("ベリファイ　FLASH : OK / EEPROM : OK")),
        board(QStringLiteral("/dev/ttyUSB10"), ExitStatus::WriterNotFound,
              QString::fromUtf8("ライタと通信ができませんでした。\r\nPCとライタの接続を確認後、メニューバーの\r\n")),
    });
    const QStringList rows = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The heading and two boards; the line breaks inside the second message must not add rows.
    QCOMPARE(rows.size(), 3);
    // The time column starts in the same terminal cell on every row, the
    // heading's full-width characters counted as two.
    const QStringList times{QString::fromUtf8("時間"), QStringLiteral("12.3 s"), QStringLiteral("12.3 s")};
    QList<int> starts;
    for (int row = 0; row < rows.size(); ++row) {
        const qsizetype at = rows.at(row).indexOf(times.at(row));
        QVERIFY2(at > 0, qPrintable(rows.at(row)));
        // indexOf counts characters, not terminal cells, so the text to the left of the time is
        // measured instead.
        starts << displayWidth(rows.at(row).left(at));
    }
    QCOMPARE(starts, (QList<int>{starts.first(), starts.first(), starts.first()}));
    QVERIFY(rows.at(1).contains(QStringLiteral(" success ")));
    QVERIFY(rows.at(2).contains(QStringLiteral(" writer-not-detected ")));
    // A message of several lines is summed up by its first.
    QVERIFY(rows.at(2).endsWith(QString::fromUtf8("ライタと通信ができませんでした。")));
    // Nine half-width katakana take one cell each and two kanji take two each, 13 in all.
    QCOMPARE(displayWidth(QString::fromUtf8("ｺﾐﾆｭｹｰｼｮﾝ失敗")), 9 + 4);
}

void TestCliSummary::messageOfABoard()
{
    CliResult refused = board(QStringLiteral("COM1"), ExitStatus::Usage, QString());
    refused.error = QStringLiteral("unknown device");
    QCOMPARE(summaryMessage(refused), QStringLiteral("unknown device"));

    CliResult loop = board(QStringLiteral("COM2"), ExitStatus::VerifyMismatch, QStringLiteral("last chip"));
    loop.repeated = true;
    loop.chips = {{1, ExitStatus::Success, 1, {}},
                  {2, ExitStatus::VerifyMismatch, 1, {}},
                  {3, ExitStatus::Success, 1, {}}};
    // Chips 1 and 3 succeeded and chip 2 did not, so the tally replaces "last chip".
    QCOMPARE(summaryMessage(loop), QString::fromUtf8("良品 2 / 不良 1"));
}

QTEST_GUILESS_MAIN(TestCliSummary)
#include "tst_clisummary.moc"
