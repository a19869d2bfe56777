#pragma once

#include "core/online/FeltReport.h"

#include <QWidget>
#include <array>
#include <functional>

class FeltSummary;
class Module1;
class Transfer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

// "Community Participation": the felt-report questionnaire, the thank-you panel and the summary of the
// reports of one event. It has its own downloader, so a submission never waits for the module's.
class FeltReportWindow : public QWidget
{
    Q_OBJECT
public:
    // The transfer is this window's own; without one it makes a network transfer of its own.
    explicit FeltReportWindow(Module1 &module, Transfer *transfer = nullptr, QWidget *parent = nullptr);
    ~FeltReportWindow() override;

    // "Submit Report": the questionnaire for the event.
    void openForReport(const QString &eventKey);
    // "View Reports": the summary of the event's reports.
    void openSummary(const QString &eventKey);
    QString ActivityName(int n) const;
    // Closes the window for good (its state is lost); while a submission waits, once it has ended.
    void unload();

    FeltReport &report() { return *m_report; }
    FeltSummary &summary() { return *m_summary; }
    // A load of the reports or a submission is waiting for the server.
    bool waitingForServer() const { return m_busy > 0; }
    Transfer &transfer() { return *Inet1; }
    // The message boxes go here (tests); by default a modal box with an OK button.
    void setMessageHandler(std::function<void(const QString &)> handler) { m_message = std::move(handler); }

signals:
    void unloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void fieldLeft(QObject *field);
    void submitTick();
    void submit();
    void submitEnded(FeltReport::Submission result);
    void loadReports();
    void openFeltForm(const QString &path);
    void message(const QString &text);
    static int position(const QComboBox *box);
    FeltReport::Answers answers() const;

    Module1 &m;
    FeltReport *m_report;
    FeltSummary *m_summary;
    Transfer *Inet1;
    std::function<void(const QString &)> m_message;
    int m_busy = 0;
    bool m_unloadRequested = false;
    bool m_unloading = false;

    QLabel *m_eventCaption = nullptr;
    QLabel *m_eventKeyLabel = nullptr;
    QLabel *m_schoolLabel = nullptr;
    QLabel *m_scoreCaption = nullptr;
    QLabel *m_scoreLabel = nullptr;
    QLabel *m_receivedLabel = nullptr;
    QLabel *m_otherActivitiesLabel = nullptr;
    QLabel *m_usFormLink = nullptr;
    QLabel *m_otherCountriesLink = nullptr;
    QLabel *m_viewReportsLink = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_ageEdit = nullptr;
    QLineEdit *m_zipEdit = nullptr;
    QLineEdit *m_schoolEdit = nullptr;
    QPlainTextEdit *m_commentsEdit = nullptr;
    QGroupBox *m_questionnaire = nullptr;
    QGroupBox *m_thanksPanel = nullptr;
    QCheckBox *m_schoolComputerCheck = nullptr;
    std::array<QCheckBox *, 7> m_happenedChecks{};
    QComboBox *m_activityBox = nullptr;
    QComboBox *m_feltBox = nullptr;
    QComboBox *m_floorBox = nullptr;
    QTableView *m_summaryView = nullptr;
    QPushButton *m_submitButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QTimer *m_submitTimer = nullptr;
};
