// SPDX-License-Identifier: MIT
#include "core/language.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace zentrik;

namespace {

// Checks the English translation file text by text, then the switch between languages and the
// stored choice of language. The file is read straight from the source tree into a list of
// entries, and two helpers extract the parts of a text that a translation must preserve. Japanese
// is the language of the source texts, so it works without a translation and is what an unknown or
// absent choice falls back to.
struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty when finished
};

QList<Entry> translationEntries()
{
    // ZENTRIK_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
    // If the file cannot be opened, the empty list makes the size check in the test fail.
    QFile file(QStringLiteral(ZENTRIK_SOURCE_DIR "/translations/zentrik_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // A context's name precedes its messages in the file, so it is kept and copied into
            // the entries that follow.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            entries.append({context, xml.readElementText(), {}, {}});
        } else if (xml.name() == QLatin1String("translation") && !entries.isEmpty()) {
            // The attributes have to be read first: readElementText moves the reader on to the end
            // tag, where they are no longer available.
            entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.last().translation = xml.readElementText();
        }
    }
    // A file that breaks off or is malformed counts as unreadable, so the entries read up to that
    // point cannot pass for the whole.
    return xml.hasError() ? QList<Entry>() : entries;
}

// %1 … %99, in order of their numbers, each as often as it occurs.
QStringList placeholders(const QString &text)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        found << match.captured();
    // Sorted so that a translation may change the word order: "%2 of %1" matches "%1, %2". A
    // placeholder that is missing or used twice still makes the lists differ.
    found.sort();
    return found;
}

// The keyboard mnemonics of a menu text: "&" before a letter or digit, not doubled.
int mnemonics(const QString &text)
{
    // "&&" shows a plain ampersand and goes first; otherwise the "&D" in "R&&D" would count. Works
    // on a copy, as remove changes the string in place.
    return int(QString(text).remove(QStringLiteral("&&")).count(QRegularExpression(QStringLiteral("&\\w"))));
}

}

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextHasAFinishedEnglishTranslation()
    {
        const QList<Entry> entries = translationEntries();
        // With an empty list the loop below would find no faults and the test would pass.
        QVERIFY2(entries.size() > 100, "translations/zentrik_en.ts is missing or cannot be read");
        // Faults are collected so that one run names them all, one to a line.
        QStringList faults;
        for (const Entry &entry : entries) {
            const QString where = entry.context + QStringLiteral(": ") + entry.source;
            if (!entry.type.isEmpty() || entry.translation.isEmpty())
                faults << QStringLiteral("not translated (%1): %2").arg(entry.type, where);
            else if (placeholders(entry.translation) != placeholders(entry.source))
                faults << QStringLiteral("placeholders differ: ") + where;
            else if (mnemonics(entry.translation) != mnemonics(entry.source))
                faults << QStringLiteral("keyboard mnemonics differ: ") + where;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void englishIsBuiltInAndJapaneseNeedsNone()
    {
        const char *context = "zentrik::MessageDialog";
        {
            // English lasts as long as this object. The block ends its life, and the next lookup
            // gives the source text again.
            const ProgramTexts english(Language::English);
            QCOMPARE(QCoreApplication::translate(context, "中止"), QStringLiteral("Stop"));
        }
        QCOMPARE(QCoreApplication::translate(context, "中止"), QStringLiteral("中止"));
        const ProgramTexts japanese(Language::Japanese);
        QCOMPARE(QCoreApplication::translate(context, "中止"), QStringLiteral("中止"));
        // textIn gives the English text although the Japanese object is still alive, so it does
        // not depend on the program's current language.
        QCOMPARE(textIn(Language::English, context, "中止"), QStringLiteral("Stop"));
        QCOMPARE(textIn(Language::Japanese, context, "中止"), QStringLiteral("中止"));
    }

    void storedChoiceFallsBackToJapanese_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Language>("expected");
        // A null string means that nothing is stored. The row "empty" differs: its string is not
        // null, so an empty value is saved.
        QTest::newRow("absent") << QString() << Language::Japanese;
        QTest::newRow("ja") << QStringLiteral("ja") << Language::Japanese;
        QTest::newRow("en") << QStringLiteral("en") << Language::English;
        // Blanks around the code are ignored but its case is not: " en " is English, while "EN"
        // below falls back to Japanese.
        QTest::newRow("en, blanks") << QStringLiteral(" en ") << Language::English;
        QTest::newRow("other language") << QStringLiteral("de") << Language::Japanese;
        QTest::newRow("upper case") << QStringLiteral("EN") << Language::Japanese;
        QTest::newRow("empty") << QStringLiteral("") << Language::Japanese;
    }

    void storedChoiceFallsBackToJapanese()
    {
        QFETCH(QString, stored);
        QFETCH(Language, expected);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
        if (!stored.isNull())
            store.save(SettingsKeys::kLanguage, stored);
        QCOMPARE(storedLanguage(store), expected);
    }

    void storedChoiceIsTheCode()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
        storeLanguage(store, Language::English);
        QCOMPARE(store.read(SettingsKeys::kLanguage), QStringLiteral("en"));
        storeLanguage(store, Language::Japanese);
        QCOMPARE(store.read(SettingsKeys::kLanguage), QStringLiteral("ja"));
    }
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
