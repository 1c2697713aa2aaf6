#include "ui/pages/configlistwidget.h"

#include "ui/controls/configlabel.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QShowEvent>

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

namespace {

// The row's name, kept in its item.
constexpr int kNameRole = Qt::UserRole;
// The size of a row widget that is not selected: every item has had it as
// its size hint.
const QSize kRowSize(148, 40);

} // namespace

QListWidgetItem *ConfigListWidget::makeRow(const QString &name, int row)
{
    auto *item = new QListWidgetItem;
    item->setData(kNameRole, name);
    item->setData(Qt::AccessibleTextRole, name);
    item->setSizeHint(kRowSize);
    item->setTextAlignment(Qt::AlignCenter);
    insertItem(row, item);
    labelRowsInView();
    return item;
}

ConfigLabel *ConfigListWidget::labelOf(QListWidgetItem *rowItem)
{
    if (!rowItem)
        return nullptr;
    if (auto *existing = qobject_cast<ConfigLabel *>(itemWidget(rowItem)))
        return existing;
    // Made in the viewport that will hold it: moved there by setItemWidget,
    // the row would have its style resolved again.
    auto *rowLabel = new ConfigLabel(viewport());
    rowLabel->setText(rowItem->data(kNameRole).toString());
    if (rowItem == m_markedItem)
        rowLabel->setSelected(true);
    setItemWidget(rowItem, rowLabel);
    return rowLabel;
}

void ConfigListWidget::labelRowsInView()
{
    if (m_labelling || count() == 0)
        return;
    m_labelling = true;
    // Where the rows stand once the list has laid them out.
    executeDelayedItemsLayout();
    const QRect near = viewport()->rect().adjusted(0, -gridSize().height(), 0, gridSize().height());
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *rowItem = item(row);
        if (visualItemRect(rowItem).intersects(near))
            labelOf(rowItem);
    }
    m_labelling = false;
}

void ConfigListWidget::showEvent(QShowEvent *event)
{
    QListWidget::showEvent(event);
    labelRowsInView();
}

void ConfigListWidget::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    labelRowsInView();
}

void ConfigListWidget::updateGeometries()
{
    QListWidget::updateGeometries();
    labelRowsInView();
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
    if (rowItem == m_markedItem)
        m_markedItem = nullptr;
    removeItemWidget(rowItem);
    delete takeItem(row);
    // Rows below move up into view.
    labelRowsInView();
}

ConfigLabel *ConfigListWidget::label(int row) const
{
    auto *self = const_cast<ConfigListWidget *>(this);
    QListWidgetItem *rowItem = item(row);
    if (!rowItem || itemWidget(rowItem))
        return qobject_cast<ConfigLabel *>(itemWidget(rowItem));
    ConfigLabel *rowLabel = self->labelOf(rowItem);
    // A widget just given to a row stands where the row is once the list
    // has laid it out.
    self->executeDelayedItemsLayout();
    return rowLabel;
}

bool ConfigListWidget::hasLabel(int row) const
{
    QListWidgetItem *rowItem = item(row);
    return rowItem && itemWidget(rowItem);
}

QStringList ConfigListWidget::names() const
{
    QStringList result;
    result.reserve(count());
    for (int row = 0; row < count(); ++row)
        result << item(row)->data(kNameRole).toString();
    return result;
}

void ConfigListWidget::setName(int row, const QString &name)
{
    QListWidgetItem *rowItem = item(row);
    if (!rowItem)
        return;
    rowItem->setData(kNameRole, name);
    rowItem->setData(Qt::AccessibleTextRole, name);
    if (auto *rowLabel = qobject_cast<ConfigLabel *>(itemWidget(rowItem)))
        rowLabel->setText(name);
}

void ConfigListWidget::removeName(const QString &name)
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(kNameRole).toString() == name) {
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
    m_markedItem = item(row);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *rowItem = item(i);
        if (auto *rowLabel = qobject_cast<ConfigLabel *>(itemWidget(rowItem)))
            rowLabel->setSelected(rowItem == m_markedItem);
    }
    // The current row always has its widget: the focus mark and the
    // editor's name row are placed over it.
    labelOf(m_markedItem);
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
