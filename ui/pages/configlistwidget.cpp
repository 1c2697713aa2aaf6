#include "ui/pages/configlistwidget.h"

#include "ui/controls/configlabel.h"

#include <QKeyEvent>
#include <QScrollBar>

ConfigListWidget::ConfigListWidget(QWidget *parent) : QListWidget(parent)
{
    setFixedWidth(194);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::TabFocus);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(0, 0, 0, 0);
    setGridSize(QSize(176, 52));
    setStyleSheet(
        QStringLiteral("QListWidget{padding-left:0px;background-color:transparent;}QListWidget::item{padding-left:0px;}"
                       "QListWidget::item:selected{background-color:transparent;}"
                       "QListWidget::item:hover{background-color:transparent;}"));

    connect(this, &QListWidget::itemClicked, this, &ConfigListWidget::onItemClicked);
}

QListWidgetItem *ConfigListWidget::makeRow(const QString &name, int row)
{
    // Made in the viewport that will hold it: moved there by setItemWidget,
    // the row would have its style resolved again.
    auto *label = new ConfigLabel(viewport());
    label->setText(name);
    auto *item = new QListWidgetItem;
    item->setSizeHint(label->size());
    item->setTextAlignment(Qt::AlignCenter);
    insertItem(row, item);
    setItemWidget(item, label);
    return item;
}

void ConfigListWidget::appendName(const QString &name)
{
    makeRow(name, count());
}

void ConfigListWidget::insertName(const QString &name)
{
    makeRow(name, 0);
}

void ConfigListWidget::insertNameAt(int row, const QString &name)
{
    makeRow(name, qBound(0, row, count()));
}

void ConfigListWidget::removeNameAt(int row)
{
    QListWidgetItem *rowItem = item(row);
    if (!rowItem)
        return;
    removeItemWidget(rowItem);
    delete takeItem(row);
}

ConfigLabel *ConfigListWidget::label(int row) const
{
    QListWidgetItem *rowItem = item(row);
    return rowItem ? qobject_cast<ConfigLabel *>(itemWidget(rowItem)) : nullptr;
}

QStringList ConfigListWidget::names() const
{
    QStringList result;
    for (int row = 0; row < count(); ++row) {
        const ConfigLabel *rowLabel = label(row);
        result << (rowLabel ? rowLabel->text() : QString());
    }
    return result;
}

void ConfigListWidget::setName(int row, const QString &name)
{
    if (ConfigLabel *rowLabel = label(row))
        rowLabel->setText(name);
}

void ConfigListWidget::removeName(const QString &name)
{
    for (int row = 0; row < count(); ++row) {
        const ConfigLabel *rowLabel = label(row);
        if (rowLabel && rowLabel->text() == name) {
            removeNameAt(row);
            return;
        }
    }
}

void ConfigListWidget::clearNames()
{
    for (int row = count() - 1; row >= 0; --row)
        removeNameAt(row);
}

void ConfigListWidget::selectRow(int row)
{
    if (row < 0 || row >= count())
        return;
    setCurrentRow(row);
    markSelected(row);
}

void ConfigListWidget::unmarkRows()
{
    setCurrentRow(-1);
    markSelected(-1);
}

void ConfigListWidget::scrollToCurrent()
{
    if (QListWidgetItem *current = currentItem())
        scrollToItem(current);
}

QPoint ConfigListWidget::currentRowPos() const
{
    QListWidgetItem *current = currentItem();
    QWidget *rowWidget = current ? itemWidget(current) : nullptr;
    if (!rowWidget)
        return QPoint(0, 0);
    // Row widgets are placed by the list's delayed layout; run it now so a
    // row added or selected a moment ago reports where it will be seen.
    const_cast<ConfigListWidget *>(this)->executeDelayedItemsLayout();
    return rowWidget->mapTo(this, QPoint(0, 0));
}

void ConfigListWidget::markSelected(int row)
{
    for (int i = 0; i < count(); ++i) {
        if (ConfigLabel *rowLabel = label(i))
            rowLabel->setSelected(i == row);
    }
}

void ConfigListWidget::onItemClicked(QListWidgetItem *)
{
    const int row = currentRow();
    markSelected(row);
    emit selectedRows(row);
}

void ConfigListWidget::keyPressEvent(QKeyEvent *event)
{
    int row = currentRow();
    switch (event->key()) {
    case Qt::Key_Up:
        row = row < 0 ? 0 : row - 1;
        break;
    case Qt::Key_Down:
        row = row + 1;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = count() - 1;
        break;
    default:
        // Tab, Escape and the rest go on to the page and the window.
        event->ignore();
        return;
    }
    event->accept();
    if (event->modifiers() != Qt::NoModifier || row < 0 || row >= count() || row == currentRow())
        return;
    selectRow(row);
    scrollToCurrent();
    emit selectedRows(row);
}
