#pragma once

#include "core/online/FeltReport.h"

#include <QWidget>
#include <array>
#include <functional>

class FeltSummary;
class LinkService;
class ServerConfig;
class Transfer;
class VendorService;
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
// reports of one event. Its downloader is its own, apart from the program's, so a submission never waits for a
// refresh.
class FeltReportWindow : public QWidget
{
    Q_OBJECT
public:
    // links: the two report forms of the thank-you panel; transfer: this window's own downloader, which must
    // live as long as the window.
    FeltReportWindow(const FeltReport::Services &services, LinkService &links, Transfer &transfer,
                     QWidget *parent = nullptr);
    ~FeltReportWindow() override;

    // "Submit Report": the questionnaire for the event.
    void openForReport(const QString &eventKey);
    // "View Reports": the summary of the event's reports.
    void openSummary(const QString &eventKey);
    QString activityName(int n) const;
    // Closes the window for good (its state is lost); while a submission waits, once it has ended.
    void unload();

    FeltReport &report() { return *m_report; }
    FeltSummary &summary() { return *m_summary; }
    // A load of the reports or a submission is waiting for the server.
    bool waitingForServer() const { return m_busy > 0; }
    Transfer &transfer() { return m_transfer; }
    // The messages go here instead of a box (tests), and what follows one runs as the handler returns. By
    // default a modal box with an OK button, left open; what follows runs once it is closed.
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
    // Tells the user; then runs once the user has read it (after the box is closed).
    void message(const QString &text, std::function<void()> then = {});
    static int position(const QComboBox *box);
    FeltReport::Answers answers() const;

    const ServerConfig &m_servers;
    VendorService &m_vendor;
    LinkService &m_links;
    Transfer &m_transfer;
    FeltReport *m_report;
    FeltSummary *m_summary;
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
