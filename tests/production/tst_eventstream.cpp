// SPDX-License-Identifier: MIT
// --events: one JSON object a line, each with its kind, lines whole when
// several writers' threads report at once.
#include "production/eventstream.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <thread>
#include <vector>

using namespace zentrik;

// Runs an EventStream into an in-memory QBuffer and checks the bytes that come out. One test sends
// five kinds of event from a single thread and compares each line's exact text. The other shares
// one stream among four threads and checks that every line still parses by itself. Both read the
// buffer only once nothing can write to it any more.
class EventStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void eachKindAsALine()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EventStream events(buffer);
        events.phase(QStringLiteral("COM1"), OperationPhase::ProgramFlash);
        events.progress(QStringLiteral("COM1"), 3, 10);
        events.message(QStringLiteral("COM1"), QStringLiteral("ベリファイ　FLASH : OK / EEPROM : OK"));
        events.chip({{QStringLiteral("serial"), 1000}});
        events.result(QJsonArray{QJsonObject{{QStringLiteral("exitStatus"), 0}}});
        const QList<QByteArray> lines = buffer.data().split('\n');
        // Five events each end in a newline, so the split gives five lines and an empty sixth
        // piece. That empty piece shows the final line was ended too.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.last(), QByteArray());
        // The comparison is by text, so key order counts. QJsonObject keeps its keys sorted, which
        // is why "done" stands before "event".
        const QStringList expected{
            R"({"event":"phase","phase":"program-flash","port":"COM1"})",
            R"({"done":3,"event":"progress","port":"COM1","total":10})",
            R"({"event":"message","port":"COM1","text":"ベリファイ　FLASH : OK / EEPROM : OK"})",
            R"({"event":"chip","record":{"serial":1000}})",
            R"({"event":"result","result":[{"exitStatus":0}]})",
        };
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(QString::fromUtf8(lines.at(i)), expected.at(i));
    }

    void threadsKeepLinesWhole()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EventStream events(buffer);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&events, t] {
                for (int i = 0; i < 200; ++i)
                    events.progress(QStringLiteral("COM%1").arg(t + 1), i, 200);
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QByteArray all = buffer.data();
        QVERIFY(all.endsWith('\n'));
        // Without this the split would give an empty 801st piece, which breaks the count of 4 x
        // 200 lines and is not valid JSON.
        all.chop(1);
        const QList<QByteArray> lines = all.split('\n');
        QCOMPARE(lines.size(), 800);
        for (const QByteArray &line : lines) {
            QJsonParseError error{};
            QJsonDocument::fromJson(line, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
    }
};

QTEST_GUILESS_MAIN(EventStreamTest)
#include "tst_eventstream.moc"
