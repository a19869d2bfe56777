#include "gui/felt/FeltReportWindow.h"

#include "core/online/FeltSummary.h"
#include "core/online/LinkService.h"
#include "core/online/VendorService.h"
#include "core/settings/ServerConfig.h"
#include "core/settings/TextNumber.h"
#include "gui/AnswerBox.h"
#include "gui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

const char *const kBoxCaptions[] = {
    "Pictures on walls moved from position", "Cracks appeared on walls", "Objects fell from shelves",
    "Sleeping people awaked", "It was hard to stand", "I was at school", "I was scared",
};
const char *const kBoxNames[] = {
    "picturesMovedCheck", "wallsCrackedCheck", "objectsFellCheck", "sleepersWokeCheck",
    "hardToStandCheck",   "atSchoolCheck",     "scaredCheck",
};
// The window's design size, in twips: its starting size unless its texts need more.
constexpr int kDesignWidth = 7455;
constexpr int kDesignHeight = 5865;

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    // A caption stays by its field, however tall the window grows.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

void setUnderline(QLabel *link, bool on)
{
    QFont f = link->font();
    f.setUnderline(on);
    link->setFont(f);
}

} // namespace

FeltReportWindow::FeltReportWindow(const FeltReport::Services &services, LinkService &links, Transfer &transfer,
                                   QWidget *parent)
    : QWidget(parent),
      m_servers(services.servers),
      m_vendor(services.vendor),
      m_links(links),
      m_transfer(transfer),
      m_report(new FeltReport(services, this)),
      m_summary(new FeltSummary(this))
{
    setObjectName(QStringLiteral("feltReportWindow"));
    setWindowTitle(QStringLiteral("Community Participation"));
    // The design was made for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    build();
    ensurePolished();
    resize(QSize(Twips::px(kDesignWidth), Twips::px(kDesignHeight)).expandedTo(minimumSizeHint()));
    // Load.
    m_zipEdit->setText(m_report->savedZip());
    m_schoolEdit->setText(m_report->savedSchool());
    m_report->userSlot = -1;
}

FeltReportWindow::~FeltReportWindow() = default;

void FeltReportWindow::build()
{
    m_eventCaption = label(this, QStringLiteral("eventCaption"), QStringLiteral("Event:"));
    m_eventKeyLabel = label(this, QStringLiteral("eventKeyLabel"), QString());
    QFont bold = m_eventKeyLabel->font();
    bold.setBold(true);
    m_eventKeyLabel->setFont(bold);

    // The questionnaire.
    m_questionnaire = new QGroupBox(this);
    m_questionnaire->setObjectName(QStringLiteral("questionnaire"));
    QWidget *q = m_questionnaire;
    const auto edit = [this, q](const char *name, int widthTwips) {
        auto *e = new QLineEdit(q);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(Twips::px(widthTwips));
        e->installEventFilter(this);
        return e;
    };
    m_nameEdit = edit("nameEdit", 1860);
    m_ageEdit = edit("ageEdit", 1455);
    m_zipEdit = edit("zipEdit", 1860);
    m_schoolEdit = edit("schoolEdit", 1860);
    m_commentsEdit = new QPlainTextEdit(q);
    m_commentsEdit->setObjectName(QStringLiteral("commentsEdit"));
    m_commentsEdit->setMinimumSize(Twips::px(2970), Twips::px(600));
    m_commentsEdit->installEventFilter(this);

    m_schoolComputerCheck = new QCheckBox(QStringLiteral("This computer is at school"), q);
    m_schoolComputerCheck->setObjectName(QStringLiteral("schoolComputerCheck"));
    m_schoolLabel = label(q, QStringLiteral("schoolLabel"), QStringLiteral("My school name:"));
    m_schoolLabel->setEnabled(false);
    m_schoolEdit->setEnabled(false);
    connect(m_schoolComputerCheck, &QCheckBox::clicked, this, [this] {
        m_schoolLabel->setEnabled(m_schoolComputerCheck->isChecked());
        m_schoolEdit->setEnabled(m_schoolComputerCheck->isChecked());
    });

    auto *who = new QGridLayout;
    who->setHorizontalSpacing(Twips::px(90));
    who->setVerticalSpacing(Twips::px(45));
    who->addWidget(label(q, QStringLiteral("nameLabel"), QStringLiteral("My Name is:")), 0, 0, Qt::AlignRight);
    who->addWidget(m_nameEdit, 0, 1);
    who->addWidget(label(q, QStringLiteral("ageLabel"), QStringLiteral("I am")), 0, 2, Qt::AlignRight);
    auto *age = new QHBoxLayout;
    age->setSpacing(Twips::px(90));
    age->addWidget(m_ageEdit, 1);
    age->addWidget(label(q, QStringLiteral("yearsLabel"), QStringLiteral("years old")));
    who->addLayout(age, 0, 3);
    who->addWidget(label(q, QStringLiteral("zipLabel"), QStringLiteral("Zip Code:")), 1, 0, Qt::AlignRight);
    who->addWidget(m_zipEdit, 1, 1);
    who->addWidget(m_schoolComputerCheck, 1, 2, 1, 2, Qt::AlignLeft);
    who->addWidget(m_schoolLabel, 2, 2, Qt::AlignRight);
    who->addWidget(m_schoolEdit, 2, 3);
    who->setColumnStretch(1, 1);
    who->setColumnStretch(3, 1);

    auto *happened = new QGridLayout;
    happened->setVerticalSpacing(0);
    for (int i = 0; i < FeltReport::kBoxes; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(kBoxCaptions[i]), q);
        box->setObjectName(QLatin1String(kBoxNames[i]));
        // Four on the left, three on the right.
        happened->addWidget(box, i % 4, i / 4, Qt::AlignLeft);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_report->boxToggled(i, on); });
        m_happenedChecks[size_t(i)] = box;
    }

    m_activityBox = combo(q, QStringLiteral("activityBox"), {});
    for (int n = 1; n <= 6; ++n)
        m_activityBox->addItem(activityName(n));
    m_activityBox->setCurrentIndex(-1);
    m_feltBox = combo(q, QStringLiteral("feltBox"), FeltReport::feltLevels());
    m_floorBox = combo(q, QStringLiteral("floorBox"), FeltReport::floors());
    connect(m_feltBox, &QComboBox::activated, this, [this](int index) { m_report->feltChosen(index); });
    // The Submit timer starts when the zip code field first gets the focus.
    m_zipEdit->installEventFilter(this);

    auto *comments = new QVBoxLayout;
    comments->setSpacing(Twips::px(45));
    comments->addWidget(label(q, QStringLiteral("commentsLabel"), QStringLiteral("Comments")));
    comments->addWidget(m_commentsEdit, 1);
    auto *how = new QVBoxLayout;
    how->setSpacing(Twips::px(45));
    how->addWidget(label(q, QStringLiteral("activityLabel"), QStringLiteral("What you did?")));
    how->addWidget(m_activityBox);
    how->addWidget(label(q, QStringLiteral("feltLabel"), QStringLiteral("How did it felt?")));
    how->addWidget(m_feltBox);
    auto *floor = new QHBoxLayout;
    floor->setSpacing(Twips::px(90));
    floor->addWidget(label(q, QStringLiteral("floorLabel"), QStringLiteral("Where were you?")));
    floor->addWidget(m_floorBox, 1);
    how->addLayout(floor);
    how->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(Twips::px(450));
    bottom->addLayout(comments, 1);
    bottom->addLayout(how, 1);

    auto *form = new QVBoxLayout(m_questionnaire);
    form->setContentsMargins(Twips::px(150), Twips::px(90), Twips::px(150), Twips::px(90));
    form->setSpacing(Twips::px(90));
    form->addLayout(who);
    form->addLayout(happened);
    form->addLayout(bottom, 1);

    // The thank-you panel.
    m_thanksPanel = new QGroupBox(this);
    m_thanksPanel->setObjectName(QStringLiteral("thanksPanel"));
    m_thanksPanel->hide();
    m_thanksPanel->setMouseTracking(true);
    QWidget *t = m_thanksPanel;
    m_scoreCaption = label(t, QStringLiteral("scoreCaption"), QStringLiteral("Your  TLMag  is:"));
    m_scoreLabel = label(t, QStringLiteral("scoreLabel"), QStringLiteral("0.00"));
    m_scoreLabel->setMinimumWidth(Twips::px(1500));
    m_receivedLabel = label(t, QStringLiteral("receivedLabel"),
                            QStringLiteral("Thank you!!               Your report was received!"));
    QSizePolicy keepRoom = m_receivedLabel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_receivedLabel->setSizePolicy(keepRoom);
    m_receivedLabel->hide();
    m_otherActivitiesLabel = label(t, QStringLiteral("otherActivitiesLabel"),
                                   QStringLiteral("Other activities you might be interested in:"));
    QFont bold3 = m_otherActivitiesLabel->font();
    bold3.setBold(true);
    m_otherActivitiesLabel->setFont(bold3);
    m_usFormLink = label(t, QStringLiteral("usFormLink"),
                         QStringLiteral("Fill and send a report to the  US Geological Survey"));
    m_otherCountriesLink = label(t, QStringLiteral("otherCountriesLink"),
                                 QStringLiteral("For reports to earthquakes non in the USA click here"));
    m_viewReportsLink = label(t, QStringLiteral("viewReportsLink"), QStringLiteral("View reports "));
    for (QLabel *link : {m_otherCountriesLink, m_usFormLink, m_viewReportsLink}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    auto *score = new QHBoxLayout;
    score->setSpacing(Twips::px(300));
    score->addWidget(m_scoreCaption);
    score->addWidget(m_scoreLabel, 1);
    auto *thanks = new QVBoxLayout(m_thanksPanel);
    thanks->setContentsMargins(Twips::px(300), Twips::px(195), Twips::px(150), Twips::px(195));
    thanks->setSpacing(Twips::px(240));
    thanks->addLayout(score);
    thanks->addWidget(m_receivedLabel);
    thanks->addSpacing(Twips::px(300));
    thanks->addWidget(m_otherActivitiesLabel);
    for (QLabel *link : {m_usFormLink, m_otherCountriesLink, m_viewReportsLink})
        thanks->addWidget(link, 0, Qt::AlignLeft);
    thanks->addStretch(1);

    // The summary list, in the place of the questionnaire and the thank-you panel.
    m_summaryView = new QTableView(this);
    m_summaryView->setObjectName(QStringLiteral("summaryView"));
    m_summaryView->setModel(m_summary);
    m_summaryView->verticalHeader()->hide();
    m_summaryView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summaryView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryView->horizontalHeader()->setStretchLastSection(true);
    m_summaryView->hide();

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setMinimumWidth(Twips::px(1320));
    connect(m_cancelButton, &QPushButton::clicked, this, &FeltReportWindow::unload);
    m_submitButton = new QPushButton(QStringLiteral("Submit"), this);
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    m_submitButton->setMinimumWidth(Twips::px(1320));
    m_submitButton->setEnabled(false);
    connect(m_submitButton, &QPushButton::clicked, this, &FeltReportWindow::submit);

    auto *event = new QHBoxLayout;
    event->setSpacing(Twips::px(180));
    event->addWidget(m_eventCaption);
    event->addWidget(m_eventKeyLabel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips::px(195));
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_submitButton);
    buttons->addSpacing(Twips::px(945));
    // The three views share one place; one of them is shown at a time.
    auto *views = new QGridLayout;
    views->addWidget(m_questionnaire, 0, 0);
    views->addWidget(m_thanksPanel, 0, 0);
    views->addWidget(m_summaryView, 0, 0);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::px(195), Twips::px(60), Twips::px(195), Twips::px(75));
    column->setSpacing(Twips::px(90));
    column->addLayout(event);
    column->addLayout(views, 1);
    column->addLayout(buttons);

    m_submitTimer = new QTimer(this);
    m_submitTimer->setObjectName(QStringLiteral("submitTimer"));
    m_submitTimer->setInterval(200);
    connect(m_submitTimer, &QTimer::timeout, this, &FeltReportWindow::submitTick);
}

QString FeltReportWindow::activityName(int n) const
{
    return FeltReport::activityName(n);
}

void FeltReportWindow::openForReport(const QString &eventKey)
{
    m_questionnaire->show();
    // The panel and the list keep their state, but the questionnaire is what this view is for.
    m_questionnaire->raise();
    m_eventKeyLabel->setText(eventKey);
    m_eventKeyLabel->show();
    show();
    raise();
    message(QStringLiteral("Your name will not be sent over the Internet"));
}

void FeltReportWindow::openSummary(const QString &eventKey)
{
    m_questionnaire->hide();
    m_thanksPanel->hide();
    m_summaryView->show();
    m_summaryView->raise();
    m_eventKeyLabel->setText(eventKey);
    show();
    raise();
    loadReports();
}

void FeltReportWindow::loadReports()
{
    QPointer<FeltReportWindow> self(this);
    ++m_busy;
    m_vendor.loadReports(m_transfer, m_eventKeyLabel->text(), *m_summary, [self](VendorService::Reports result) {
        if (!self)
            return;
        --self->m_busy;
        const auto unloadWhenAsked = [self] {
            if (self && self->m_unloadRequested)
                self->unload();
        };
        if (result == VendorService::Reports::NoReports)
            self->message(QStringLiteral("No reports found"), unloadWhenAsked);
        else
            unloadWhenAsked();
    });
}

int FeltReportWindow::position(const QComboBox *box)
{
    const int i = box->currentIndex();
    return i >= 0 && box->currentText() == box->itemText(i) ? i : -1;
}

FeltReport::Answers FeltReportWindow::answers() const
{
    FeltReport::Answers a;
    a.name = m_nameEdit->text();
    a.age = m_ageEdit->text();
    a.zip = m_zipEdit->text();
    a.school = m_schoolEdit->text();
    a.comments = m_commentsEdit->toPlainText();
    a.schoolComputer = m_schoolComputerCheck->isChecked();
    for (int i = 0; i < FeltReport::kBoxes; ++i)
        a.boxes[size_t(i)] = m_happenedChecks[size_t(i)]->isChecked();
    a.activity = position(m_activityBox);
    a.felt = position(m_feltBox);
    a.floor = position(m_floorBox);
    return a;
}

void FeltReportWindow::submitTick()
{
    m_submitButton->setEnabled(m_report->submitAllowed(m_activityBox->currentText(), m_floorBox->currentText(),
                                                       m_feltBox->currentText(), answers()));
}

void FeltReportWindow::submit()
{
    QPointer<FeltReportWindow> self(this);
    setCursor(Qt::WaitCursor);
    m_submitButton->setEnabled(false);
    const FeltReport::Answers a = answers();
    // The questionnaire goes out of view; its answers stay for a second try.
    m_questionnaire->hide();
    m_thanksPanel->show();
    m_thanksPanel->raise();
    m_scoreLabel->setText(TextNumber::single(m_report->tlMag(a.floor)));
    ++m_busy;
    m_report->submit(m_transfer, m_eventKeyLabel->text(), a, [self](FeltReport::Submission result) {
        if (!self)
            return;
        --self->m_busy;
        self->submitEnded(result);
    });
}

void FeltReportWindow::submitEnded(FeltReport::Submission result)
{
    unsetCursor();
    if (result == FeltReport::Submission::Refused) {
        // Another try once the user has read why.
        message(QStringLiteral("Failed to submit. Please wait a few minutes and try again."), [this] {
            m_submitButton->setEnabled(true);
            if (m_unloadRequested)
                unload();
        });
        return;
    }
    if (result == FeltReport::Submission::Stored)
        m_receivedLabel->show();
    if (m_unloadRequested)
        unload();
}

void FeltReportWindow::openFeltForm(const QString &path)
{
    m_links.openLink(m_servers.base(QStringLiteral("pasadena")) + path);
}

void FeltReportWindow::message(const QString &text, std::function<void()> then)
{
    if (!m_message) {
        // The box is this window's child: then never runs on a window that is gone.
        AnswerBox::open(this, QMessageBox::Information, QStringLiteral("Tremorlight"), text, QMessageBox::Ok,
                        QMessageBox::Ok, [then](QMessageBox::StandardButton) {
                            if (then)
                                then();
                        });
        return;
    }
    // A replaced box is read at once.
    QPointer<FeltReportWindow> self(this);
    m_message(text);
    if (self && then)
        then();
}

void FeltReportWindow::fieldLeft(QObject *field)
{
    if (field == m_nameEdit) {
        QString name = m_nameEdit->text();
        const FeltReport::NameCheck check = m_report->nameLeft(name);
        m_nameEdit->setText(name);
        if (check == FeltReport::NameCheck::AlreadyReportedToday)
            message(QStringLiteral("You already filled a report today"), [this] { unload(); });
    } else if (field == m_zipEdit) {
        if (!m_report->zipLeft(m_zipEdit->text()))
            m_zipEdit->selectAll();
    } else if (field == m_schoolEdit) {
        QString school = m_schoolEdit->text();
        m_report->schoolLeft(school);
        m_schoolEdit->setText(school);
    } else {
        m_report->fieldLeft();
    }
}

bool FeltReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == m_zipEdit && !m_submitTimer->isActive())
            m_submitTimer->start();
        break;
    case QEvent::FocusOut:
        if (m_unloading)
            break;
        if (watched == m_nameEdit || watched == m_ageEdit || watched == m_zipEdit || watched == m_schoolEdit
            || watched == m_commentsEdit)
            fieldLeft(watched);
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        for (QLabel *link : {m_otherCountriesLink, m_usFormLink, m_viewReportsLink})
            if (watched == link)
                setUnderline(link, event->type() == QEvent::Enter);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_otherCountriesLink) {
            openFeltForm(QStringLiteral("/shake/ca/html/unknown_form.html"));
        } else if (watched == m_usFormLink) {
            openFeltForm(QStringLiteral("/shake/ous/html/unknown_form.html"));
        } else if (watched == m_viewReportsLink) {
            QPointer<FeltReportWindow> self(this);
            loadReports();
            if (!self)
                return true;
            m_summaryView->show();
            m_summaryView->raise();
            m_thanksPanel->hide();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FeltReportWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    unload();
}

void FeltReportWindow::unload()
{
    m_unloading = true;
    hide();
    m_submitTimer->stop();
    if (m_busy > 0) {
        // An exchange on this window's transfer is still waiting for its answer: go once it has it.
        m_unloadRequested = true;
        return;
    }
    m_unloadRequested = false;
    emit unloaded();
    deleteLater();
}
