// SPDX-License-Identifier: MIT
// The file commands' questions as the user meets them: Qt's file dialog and
// message boxes, driven through their own widgets.
#include "ops/gui/dialogprompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zentrik;

namespace {

// Runs `act` on each modal widget that comes up until it returns true.
class ModalDriver : public QObject
{
public:
    // A modal prompt runs its own event loop inside the call under test, so the test body cannot
    // act on it. The driver therefore has to exist before that call, and its timer fires from
    // within the prompt's loop.
    explicit ModalDriver(std::function<bool(QWidget *)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // A false return leaves the timer running, so the next tick tries again with whatever
            // widget is modal by then.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && m_act(modal))
                m_timer.stop();
        });
        m_timer.start();
    }

private:
    std::function<bool(QWidget *)> m_act;
    QTimer m_timer;
};

FileDialogRequest openRequest(const QString &directory)
{
    FileDialogRequest request;
    request.title = QStringLiteral("コードファイル(*.hex)を開く");
    request.directory = directory;
    request.filter = QStringLiteral("Hex File (*.hex *.rom);;All Files (*.*)");
    // The order matters: with both blink.hex and blink.rom present, a typed "blink" has to become
    // blink.hex.
    request.defaultSuffix = QStringLiteral("hex;rom");
    return request;
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}

class DialogPromptsTest : public QObject
{
    Q_OBJECT

private slots:
    void typedNameFindsHexThenRom_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("hex") << QStringList{"blink.hex", "blink.rom"} << "blink.hex";
        QTest::newRow("rom") << QStringList{"blink.rom"} << "blink.rom";
    }

    void typedNameFindsHexThenRom()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        for (const QString &name : files)
            touch(dir.filePath(name));
        DialogPrompts prompts(nullptr);
        ModalDriver driver([](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return false;
            // The line edit is found by the object name it has inside Qt's own dialog widget, so
            // this relies on that dialog being shown and not a native one.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("blink"));
            // QFileDialog::accept is protected, hence the call by name. Queued, it runs after this
            // callback has returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        });
        QCOMPARE(prompts.chooseFile(openRequest(dir.path())), dir.filePath(chosen));
    }

    // A mistyped name is not taken: the dialog says so and stays open.
    void openDialogTakesOnlyExistingFiles()
    {
        QTemporaryDir dir;
        DialogPrompts prompts(nullptr);
        QString said;
        ModalDriver driver([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                said = box->text();
                box->button(QMessageBox::Ok)->click();
                // Closing the box brings the file dialog back, which still has to be dismissed, so
                // the driver keeps going.
                return false;
            }
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return false;
            // Text in `said` means the refusal was shown and closed. Rejecting the dialog now ends
            // chooseFile, which returns an empty name.
            if (!said.isEmpty()) {
                dialog->reject();
                return true;
            }
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("blnik.hex"));
            // Accepting raises a message box with a nested event loop. Queued, that happens
            // outside the timer's own slot, so the timer can fire again and reach the box.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return false;
        });
        QCOMPARE(prompts.chooseFile(openRequest(dir.path())), QString());
        QVERIFY2(said.contains(QStringLiteral("blnik.hex")), qPrintable(said));
    }

    // Saving a part of the image only: No is what Enter answers.
    void lossQuestionDefaultsToNo()
    {
        DialogPrompts prompts(nullptr);
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString text;
        ModalDriver driver([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return false;
            // Both values are read before the key press, since that press closes the box.
            defaultButton = box->standardButton(box->defaultButton());
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        QVERIFY(!prompts.askYesNo(QStringLiteral("ファイル保存"), QStringLiteral("保存しますか？")));
        QCOMPARE(defaultButton, QMessageBox::No);
        QCOMPARE(text, QStringLiteral("保存しますか？"));
    }
};

// Real widgets need a QApplication, which this macro creates.
QTEST_MAIN(DialogPromptsTest)
#include "tst_dialogprompts.moc"
