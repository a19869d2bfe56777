#pragma once

#include "core/settings/LiveSettings.h"

#include <QWidget>
#include <array>
#include <functional>

class Module1;
class WindowHub;
class LinkLabel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The Settings dialog. Its controls are views of Module1's live settings: each edit goes into the live value
// (which stores what is stored at once) and every change of a live value shows in its control. Created hidden
// at start-up, shown modeless, hidden by "Close", never unloaded.
class SettingsDialog : public QWidget
{
    Q_OBJECT
public:
    // hub: how the compact displays and the main window are reached; null is skipped.
    explicit SettingsDialog(Module1 &module, WindowHub *hub = nullptr, QWidget *parent = nullptr);
    ~SettingsDialog() override;

    // Shows the dialog modeless in normal state and starts the one log-option check.
    void showModeless();
    // The question asked before the hit map file is emptied; true for Yes. A message box unless replaced.
    void setResetQuestion(std::function<bool(const QString &title, const QString &text)> ask);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void connectControls();
    // Puts a live value into its control and runs the dependants that follow it.
    void showValue(LiveSettings::Setting s);
    void zonePicked(int index);
    // Marks a position box whose text is no position, and says why in its tool tip.
    void markPosition(LiveSettings::Setting s);
    void colourClicked(int box);
    void relayoutActiveBar();
    // The compact display in use (0: none, also without a hub).
    int activeBar() const;
    void closeClicked();
    void resetHitMapClicked();

    Module1 &m;
    WindowHub *m_hub;
    std::function<bool(const QString &, const QString &)> m_askReset;

    QComboBox *m_combo2, *m_combo1;
    QLineEdit *m_text2, *m_text1, *m_text3, *m_text4, *m_text7, *m_text8;
    std::array<QLineEdit *, 2> m_text6{};
    std::array<QLineEdit *, 2> m_text5{};
    QCheckBox *m_check1, *m_check2, *m_check3, *m_check4, *m_check5, *m_check6, *m_check7;
    std::array<QLabel *, 16> m_label1{};
    QLabel *m_label2, *m_label3, *m_label4, *m_label5;
    LinkLabel *m_label6;
    QGroupBox *m_frame1;
    std::array<QRadioButton *, 3> m_option1{};
    std::array<QRadioButton *, 2> m_option2{};
    QButtonGroup *m_edgeGroup, *m_logGroup;
    std::array<QFrame *, 3> m_picture1{};
    std::array<QPushButton *, 2> m_command1{};
    QPushButton *m_command2, *m_command3;
    QTimer *m_timer1;
    bool m_centred = false;
    bool m_typedCommit = false;
};
