#pragma once

#include "core/graph/GraphService.h"

#include <QVector>
#include <QWidget>
#include <array>

class Module1;
class LocalAreaGraph;
class LocalGraphPaper;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QIcon;
class QLabel;
class QLineEdit;
class QRadioButton;

// The Local Area Graph window: three boxes for the local point and margin, the magnitude-over-time drawing of
// the day's or the month's events, the mode buttons. Loaded from showing until closed.
class LocalAreaGraphWindow : public QWidget, public GraphService
{
    Q_OBJECT
public:
    // icon: the main window's icon.
    LocalAreaGraphWindow(Module1 &module, const QIcon &icon, QWidget *parent = nullptr);
    ~LocalAreaGraphWindow() override;

    void DrawLocalGraph(int mode) override;
    bool isOpen() const override { return m_loaded; }
    LocalAreaGraph &graph() { return *m_graph; }

    std::array<QLabel *, 3> Label1{};
    std::array<QLineEdit *, 3> Text1{};
    std::array<QLabel *, 2> Label5{};
    QFrame *Canvas = nullptr;
    LocalGraphPaper *Paper = nullptr;
    QVector<QLabel *> Label2; // magnitude axis, 0 to 10
    QVector<QLabel *> Label3; // time axis
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 3> Option1{};
    QLabel *Label4 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void unload();
    void enterPressed();
    void showBounds();
    void showTimeAxis();

    Module1 &m;
    LocalAreaGraph *m_graph;
    QButtonGroup *m_modes;
    bool m_loaded = false;
};
