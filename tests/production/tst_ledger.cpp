// SPDX-License-Identifier: MIT
// The ledger: whole JSON lines, appended after what is there, a torn last
// line left by a crash kept apart from the next record, and many writers
// into one file.
#include "production/ledger.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

using namespace zentrik;

namespace {

QList<QByteArray> linesOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray all = file.readAll();
    if (all.endsWith('\n'))
        all.chop(1);
    return all.split('\n');
}

QJsonObject parsed(const QByteArray &line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

}

class LedgerTest : public QObject
{
    Q_OBJECT

private slots:
    void appendsWholeLines_data()
    {
        QTest::addColumn<QByteArray>("before");    // what the file held
        QTest::addColumn<int>("firstRecordLine");  // where the new records start
        QTest::newRow("new file") << QByteArray() << 0;
        QTest::newRow("after whole lines") << QByteArray("{\"chip\":0}\n") << 1;
        // A crash mid-write left half a record: it stays a line of its own.
        QTest::newRow("after a torn line") << QByteArray("{\"chip\":0}\n{\"chip\":1,\"res") << 2;
    }

    void appendsWholeLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, firstRecordLine);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.jsonl"));
        if (!before.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const Ledger ledger(path);
        QCOMPARE(ledger.append({{QStringLiteral("chip"), 7}, {QStringLiteral("result"), QStringLiteral("日本語")}}),
                 QString());
        QCOMPARE(ledger.append({{QStringLiteral("chip"), 8}}), QString());
        const QList<QByteArray> lines = linesOf(path);
        QCOMPARE(lines.size(), firstRecordLine + 2);
        // What was there is never rewritten.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(before));
        QCOMPARE(parsed(lines.at(firstRecordLine)).value(QStringLiteral("chip")).toInt(), 7);
        QCOMPARE(parsed(lines.at(firstRecordLine)).value(QStringLiteral("result")).toString(), QStringLiteral("日本語"));
        QCOMPARE(parsed(lines.at(firstRecordLine + 1)).value(QStringLiteral("chip")).toInt(), 8);
    }

    void unwritableIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "missing/ledger.jsonl";
        QTest::newRow("a folder") << ".";
    }

    void unwritableIsNamed()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const Ledger ledger(path);
        const QString error = ledger.checkWritable();
        QVERIFY(error.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(ledger.append({{QStringLiteral("chip"), 1}}), error);
    }

    // Writers on threads of their own, each appending as its chips end: every
    // line one whole record, none lost.
    void manyWritersOneFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ledger.jsonl"));
        constexpr int kWriters = 8;
        constexpr int kChips = 40;
        const QString padding(300, QLatin1Char('x'));
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&, w] {
                const Ledger ledger(path);
                for (int chip = 0; chip < kChips; ++chip)
                    ledger.append({{QStringLiteral("port"), w},
                                   {QStringLiteral("chip"), chip},
                                   {QStringLiteral("padding"), padding}});
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        const QList<QByteArray> lines = linesOf(path);
        QCOMPARE(lines.size(), kWriters * kChips);
        QList<int> next(kWriters, 0);
        for (const QByteArray &line : lines) {
            const QJsonObject record = parsed(line);
            QVERIFY2(!record.isEmpty(), line.constData());
            const int port = record.value(QStringLiteral("port")).toInt();
            // Each writer's chips in its own order.
            QCOMPARE(record.value(QStringLiteral("chip")).toInt(), next[port]++);
        }
    }
};

QTEST_GUILESS_MAIN(LedgerTest)
#include "tst_ledger.moc"
