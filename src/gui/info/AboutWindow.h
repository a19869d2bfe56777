#pragma once

#include <QWidget>

class Module1;
class QLabel;

// The About window: product name, the maker's site with its two links, the users on line, the version.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWindow(Module1 &module, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr; // the maker's site; opens its products page
    QLabel *Label2 = nullptr; // version
    QLabel *Label3 = nullptr; // product name
    QLabel *Label5 = nullptr; // users on line, as they were when the window was opened
    QLabel *Label6 = nullptr; // support forum link

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(const QString &address);

    Module1 &m;
};
