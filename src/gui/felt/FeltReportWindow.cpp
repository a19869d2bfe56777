#include "gui/felt/FeltReportWindow.h"

#include "core/online/FeltSummary.h"
#include "core/online/LinkService.h"
#include "core/online/VendorService.h"
#include "platform/NetworkTransfer.h"
#include "core/settings/Module1.h"
#include "core/settings/TextNumber.h"
#include "gui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
constexpr int kBoxPlaces[][2] = {{390, 1905}, {390, 2220}, {390, 2550}, {390, 2895},
                                 {4080, 1905}, {4080, 2220}, {4080, 2550}};
constexpr int kQuestionnaireTop = 510;
constexpr int kOutOfViewTop = 6825;

QRect twips(int left, int top, int width, int height)
{
    return QRect(Twips::px(left), Twips::px(top), Twips::px(width), Twips::px(height));
}

// A label that sizes to its text, at a place in twips.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(Twips::px(left), Twips::px(top));
    l->adjustSize();
    return l;
}

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, const QRect &place)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setGeometry(place);
    return c;
}

void setUnderline(QLabel *link, bool on)
{
    QFont f = link->font();
    f.setUnderline(on);
    link->setFont(f);
}

} // namespace

FeltReportWindow::FeltReportWindow(Module1 &module, Transfer *transfer, QWidget *parent)
    : QWidget(parent),
      m(module),
      m_report(new FeltReport(module, this)),
      m_summary(new FeltSummary(this)),
      Inet1(transfer ? transfer : new NetworkTransfer(module.servers().transferTimeoutSeconds() * 1000, this))
{
    setObjectName(QStringLiteral("ComPart"));
    setWindowTitle(QStringLiteral("Community Participation"));
    setFixedSize(Twips::px(7455), Twips::px(5865));
    // The layout was made for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    m_message = [this](const QString &text) {
        QMessageBox::information(this, QStringLiteral("Tremorlight"), text, QMessageBox::Ok);
    };
    build();
    // Load.
    Text1[2]->setText(m_report->savedZip());
    Text1[3]->setText(m_report->savedSchool());
    m_report->UserSlot = -1;
}

FeltReportWindow::~FeltReportWindow() = default;

void FeltReportWindow::build()
{
    Label2[0] = label(this, QStringLiteral("Label2_0"), QStringLiteral("Event:"), 210, 90);
    Label2[1] = new QLabel(this);
    Label2[1]->setObjectName(QStringLiteral("Label2_1"));
    Label2[1]->setGeometry(twips(855, 60, 6120, 255));
    QFont bold = Label2[1]->font();
    bold.setBold(true);
    Label2[1]->setFont(bold);

    // The questionnaire.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(195, kQuestionnaireTop, 7065, 4740));
    Label1[0] = label(Frame1, QStringLiteral("Label1_0"), QStringLiteral("My Name is:"), 165, 360);
    Label1[1] = label(Frame1, QStringLiteral("Label1_1"), QStringLiteral("I am"), 3705, 390);
    Label1[5] = label(Frame1, QStringLiteral("Label1_5"), QStringLiteral("years old"), 5925, 390);
    Label1[2] = label(Frame1, QStringLiteral("Label1_2"), QStringLiteral("Zip Code:"), 315, 795);
    Label1[3] = label(Frame1, QStringLiteral("Label1_3"), QStringLiteral("My school name:"), 3495, 1200);
    Label1[4] = label(Frame1, QStringLiteral("Label1_4"), QStringLiteral("What you did?"), 4005, 2955);
    Label1[6] = label(Frame1, QStringLiteral("Label1_6"), QStringLiteral("How did it felt?"), 4020, 3615);
    Label1[8] = label(Frame1, QStringLiteral("Label1_8"), QStringLiteral("Where were you?"), 4020, 4320);
    Label1[7] = label(Frame1, QStringLiteral("Label1_7"), QStringLiteral("Comments"), 450, 3210);
    const QRect textPlaces[] = {twips(1155, 315, 1860, 285), twips(4320, 315, 1455, 285),
                                twips(1155, 720, 1860, 285), twips(4830, 1125, 1860, 285)};
    for (int i = 0; i < 4; ++i) {
        Text1[size_t(i)] = new QLineEdit(Frame1);
        Text1[size_t(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[size_t(i)]->setGeometry(textPlaces[i]);
        Text1[size_t(i)]->installEventFilter(this);
    }
    Text1_4 = new QPlainTextEdit(Frame1);
    Text1_4->setObjectName(QStringLiteral("Text1_4"));
    Text1_4->setGeometry(twips(360, 3420, 2970, 1125));
    Text1_4->installEventFilter(this);

    Check1 = new QCheckBox(QStringLiteral("This computer is at school"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->move(Twips::px(3480), Twips::px(795));
    Check1->adjustSize();
    Label1[3]->setEnabled(false);
    Text1[3]->setEnabled(false);
    connect(Check1, &QCheckBox::clicked, this, [this] {
        Label1[3]->setEnabled(Check1->isChecked());
        Text1[3]->setEnabled(Check1->isChecked());
    });

    for (int i = 0; i < FeltReport::kBoxes; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(kBoxCaptions[i]), Frame1);
        box->setObjectName(QStringLiteral("Check2_%1").arg(i));
        box->move(Twips::px(kBoxPlaces[i][0]), Twips::px(kBoxPlaces[i][1]));
        box->adjustSize();
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_report->boxToggled(i, on); });
        Check2[size_t(i)] = box;
    }

    Combo1 = combo(Frame1, QStringLiteral("Combo1"), {}, twips(3960, 3195, 2490, 315));
    for (int n = 1; n <= 6; ++n)
        Combo1->addItem(ActivityName(n));
    Combo1->setCurrentIndex(-1);
    Combo2 = combo(Frame1, QStringLiteral("Combo2"), FeltReport::feltLevels(), twips(3960, 3840, 2490, 315));
    Combo3 = combo(Frame1, QStringLiteral("Combo3"), FeltReport::floors(), twips(5415, 4290, 1005, 315));
    connect(Combo2, &QComboBox::activated, this, [this](int index) { m_report->feltChosen(index); });
    // The Submit timer starts when the zip code field first gets the focus.
    Text1[2]->installEventFilter(this);

    // The thank-you panel.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twips(135, 450, 7185, 4485));
    Frame2->hide();
    Frame2->setMouseTracking(true);
    Label2[3] = label(Frame2, QStringLiteral("Label2_3"), QStringLiteral("Your  TLMag  is:"), 375, 225);
    Label2[4] = label(Frame2, QStringLiteral("Label2_4"), QStringLiteral("0.00"), 1800, 195);
    Label2[4]->setMinimumWidth(Twips::px(1500));
    Label2[2] = new QLabel(QStringLiteral("Thank you!!               Your report was received!"), Frame2);
    Label2[2]->setObjectName(QStringLiteral("Label2_2"));
    Label2[2]->setGeometry(twips(60, 855, 7035, 300));
    Label2[2]->hide();
    Label3[3] = label(Frame2, QStringLiteral("Label3_3"),
                      QStringLiteral("Other activities you might be interested in:"), 285, 1905);
    QFont bold3 = Label3[3]->font();
    bold3.setBold(true);
    Label3[3]->setFont(bold3);
    Label3[3]->adjustSize();
    Label3[1] = label(Frame2, QStringLiteral("Label3_1"),
                      QStringLiteral("Fill and send a report to the  US Geological Survey"), 300, 2445);
    Label3[0] = label(Frame2, QStringLiteral("Label3_0"),
                      QStringLiteral("For reports to earthquakes non in the USA click here"), 300, 3000);
    Label3[2] = label(Frame2, QStringLiteral("Label3_2"), QStringLiteral("View reports "), 300, 3525);
    for (int i = 0; i < 3; ++i) {
        Label3[size_t(i)]->setCursor(Qt::PointingHandCursor);
        Label3[size_t(i)]->installEventFilter(this);
    }

    // The summary list, in the area the questionnaire and the thank-you panel leave free in that view.
    ListView1 = new QTableView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(m_summary);
    ListView1->setGeometry(twips(195, kQuestionnaireTop, 7065, 4740));
    ListView1->verticalHeader()->hide();
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->horizontalHeader()->setStretchLastSection(true);
    ListView1->hide();

    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[1]->setObjectName(QStringLiteral("Command1_1"));
    Command1[1]->setGeometry(twips(3480, 5460, 1320, 330));
    connect(Command1[1], &QPushButton::clicked, this, &FeltReportWindow::unload);
    Command1[0] = new QPushButton(QStringLiteral("Submit"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1_0"));
    Command1[0]->setGeometry(twips(4995, 5460, 1320, 330));
    Command1[0]->setEnabled(false);
    connect(Command1[0], &QPushButton::clicked, this, &FeltReportWindow::submit);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &FeltReportWindow::submitTick);
}

QString FeltReportWindow::ActivityName(int n) const
{
    return FeltReport::ActivityName(n);
}

void FeltReportWindow::openForReport(const QString &eventKey)
{
    Frame1->move(Frame1->x(), Twips::px(kQuestionnaireTop));
    Frame1->show();
    // The panel and the list keep their state, but the questionnaire is what this view is for.
    Frame1->raise();
    Label2[1]->setText(eventKey);
    Label2[1]->show();
    show();
    raise();
    message(QStringLiteral("Your name will not be sent over the Internet"));
}

void FeltReportWindow::openSummary(const QString &eventKey)
{
    Frame1->hide();
    Frame2->hide();
    ListView1->show();
    ListView1->raise();
    Label2[1]->setText(eventKey);
    show();
    raise();
    loadReports();
}

void FeltReportWindow::loadReports()
{
    if (!m.vendor)
        return;
    QPointer<FeltReportWindow> self(this);
    ++m_busy;
    m.vendor->LoadReports(*Inet1, Label2[1]->text(), *m_summary, [self](VendorService::Reports result) {
        if (!self)
            return;
        --self->m_busy;
        if (result == VendorService::Reports::NoReports)
            self->message(QStringLiteral("No reports found"));
        if (self && self->m_unloadRequested)
            self->unload();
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
    a.name = Text1[0]->text();
    a.age = Text1[1]->text();
    a.zip = Text1[2]->text();
    a.school = Text1[3]->text();
    a.comments = Text1_4->toPlainText();
    a.schoolComputer = Check1->isChecked();
    for (int i = 0; i < FeltReport::kBoxes; ++i)
        a.boxes[size_t(i)] = Check2[size_t(i)]->isChecked();
    a.activity = position(Combo1);
    a.felt = position(Combo2);
    a.floor = position(Combo3);
    return a;
}

void FeltReportWindow::submitTick()
{
    Command1[0]->setEnabled(
        m_report->submitAllowed(Combo1->currentText(), Combo3->currentText(), Combo2->currentText(), answers()));
}

void FeltReportWindow::submit()
{
    QPointer<FeltReportWindow> self(this);
    setCursor(Qt::WaitCursor);
    Command1[0]->setEnabled(false);
    const FeltReport::Answers a = answers();
    Frame1->move(Frame1->x(), Twips::px(kOutOfViewTop));
    Frame2->show();
    Frame2->raise();
    Label2[4]->setText(TextNumber::single(m_report->TLMag(a.floor)));
    ++m_busy;
    m_report->Submit(*Inet1, Label2[1]->text(), a, [self](FeltReport::Submission result) {
        if (!self)
            return;
        --self->m_busy;
        self->submitEnded(result);
    });
}

void FeltReportWindow::submitEnded(FeltReport::Submission result)
{
    QPointer<FeltReportWindow> self(this);
    unsetCursor();
    if (result == FeltReport::Submission::Refused) {
        message(QStringLiteral("Failed to submit. Please wait a few minutes and try again."));
        if (!self)
            return;
        Command1[0]->setEnabled(true);
    } else if (result == FeltReport::Submission::Stored) {
        Label2[2]->show();
    }
    if (m_unloadRequested)
        unload();
}

void FeltReportWindow::openFeltForm(const QString &path)
{
    if (m.links)
        m.links->OpenLink(m.servers().base(QStringLiteral("pasadena")) + path);
}

void FeltReportWindow::message(const QString &text)
{
    if (m_message)
        m_message(text);
}

void FeltReportWindow::fieldLeft(QObject *field)
{
    if (field == Text1[0]) {
        QString name = Text1[0]->text();
        const FeltReport::NameCheck check = m_report->nameLeft(name);
        Text1[0]->setText(name);
        if (check == FeltReport::NameCheck::AlreadyReportedToday) {
            QPointer<FeltReportWindow> self(this);
            message(QStringLiteral("You already filled a report today"));
            if (self)
                unload();
        }
    } else if (field == Text1[2]) {
        if (!m_report->zipLeft(Text1[2]->text()))
            Text1[2]->selectAll();
    } else if (field == Text1[3]) {
        QString school = Text1[3]->text();
        m_report->schoolLeft(school);
        Text1[3]->setText(school);
    } else {
        m_report->fieldLeft();
    }
}

bool FeltReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == Text1[2] && !Timer1->isActive())
            Timer1->start();
        break;
    case QEvent::FocusOut:
        if (m_unloading)
            break;
        if (watched == Text1[0] || watched == Text1[1] || watched == Text1[2] || watched == Text1[3]
            || watched == Text1_4)
            fieldLeft(watched);
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        for (QLabel *link : {Label3[0], Label3[1], Label3[2]})
            if (watched == link)
                setUnderline(link, event->type() == QEvent::Enter);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Label3[0]) {
            openFeltForm(QStringLiteral("/shake/ca/html/unknown_form.html"));
        } else if (watched == Label3[1]) {
            openFeltForm(QStringLiteral("/shake/ous/html/unknown_form.html"));
        } else if (watched == Label3[2]) {
            QPointer<FeltReportWindow> self(this);
            loadReports();
            if (!self)
                return true;
            ListView1->show();
            ListView1->raise();
            Frame2->hide();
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
    Timer1->stop();
    if (m_busy > 0) {
        // An exchange on this window's transfer is still waiting for its answer: go once it has it.
        m_unloadRequested = true;
        return;
    }
    m_unloadRequested = false;
    emit unloaded();
    deleteLater();
}
