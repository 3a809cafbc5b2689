// SPDX-License-Identifier: MIT
#pragma once

#include "station/productionjob.h"

#include <QList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrik {

class ProductionRun;
class WriterTileView;

// The production window: a job file, its device, files and checksum, its
// serial rule and next number, one tile per writer, the run's totals, and
// 開始 / 停止. The checksum must be confirmed by a click once per job
// before Start is on. A job that says "locked" cannot be changed here: the
// window cannot open another job nor close, and the main window's device
// and file commands are off (holdChanged, as while a run is in work), until
// the job file itself says otherwise and is read again.
class ProductionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ProductionWindow(QWidget *parent = nullptr);
    ~ProductionWindow() override;

    // Reads the job as the command line reads it; a refusal is shown in the window.
    void openJob(const QString &path);
    // A job handed over from outside (a second start with --job): refused
    // while a run is in work, and, while the job here is locked, for any
    // other job; else read as openJob reads it. Returns why it was not taken
    // (shown in the window too), or nothing.
    QString takeJob(const QString &path);
    const std::optional<ProductionJob> &job() const { return m_job; }
    bool locked() const { return m_job && m_job->locked(); }
    ProductionRun &run() { return *m_run; }
    // A command of the main window holds a writer: no run starts meanwhile.
    void setMainCommandRunning(bool running);

signals:
    // The window holds the writers, or lets them go: a locked job, or a run in work.
    void holdChanged(bool holds);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseJob();
    void reloadJob();
    void confirmChecksum();
    void portsEdited();
    void startRun();
    void stopRun();
    void rebuildTiles();
    void showTile(int index);
    void updateControls();
    void tellHold();
    void showJob();
    void showError(const QString &error);
    QStringList pickedPorts() const;

    ProductionRun *m_run;
    std::optional<ProductionJob> m_job;
    bool m_checksumConfirmed = false;
    bool m_holds = false;
    bool m_mainCommandRunning = false;
    QString m_portsError;

    QLabel *m_jobName;
    QPushButton *m_open;
    QPushButton *m_reload;
    QLabel *m_lock;
    QLabel *m_device;
    QLabel *m_codeFile;
    QLabel *m_dataFile;
    QPushButton *m_checksum;
    QLabel *m_serialRule;
    QLabel *m_nextSerial;
    QLabel *m_portsCaption = nullptr;
    QLineEdit *m_ports;
    QLabel *m_error;
    QGridLayout *m_tileGrid;
    QList<WriterTileView *> m_tiles;
    QLabel *m_totals;
    QLabel *m_notice;
    QPushButton *m_start;
    QPushButton *m_stop;
};

}
