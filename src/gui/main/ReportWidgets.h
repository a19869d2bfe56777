#pragma once

class LinkLabel;
class QAbstractItemModel;
class QGroupBox;
class QLabel;
class QString;
class QTableView;
class QWidget;

// The small pieces the Last Events window is built from, each made with the object name tests find it by.
namespace ReportWidgets {

QLabel *label(QWidget *parent, const char *name, const QString &text);
// An underlined label that answers a click.
LinkLabel *link(QWidget *parent, const char *name, const QString &text);
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption);
// A hidden mark keeps its room, so that showing it moves nothing else.
void keepRoomWhenHidden(QWidget *w);
// A read-only list of whole rows, with clickable captions.
QTableView *reportList(QWidget *parent, const char *name);
// A list column's width in pixels as the model's header gives it in twips, fallbackTwips without one.
int widthOf(const QAbstractItemModel *model, int section, int fallbackTwips);

} // namespace ReportWidgets
