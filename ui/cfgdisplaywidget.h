#pragma once

#include "model/tavoconfigdatanode.h"
#include "ui/tavoinfocolumn.h"

#include <QWidget>

class CustIconButton;
class CustPixmapLabel;
class KeyDisplayList;
class QHBoxLayout;
class QLabel;

// What a device slot page and a local configuration page have in common:
// at the left a description, the read-only table of one configuration and a
// row of buttons under it (filled by the subclass); at the right the
// information column with the keypad picture and the reset button.
class CfgDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    // Keeps a copy of the configuration and shows its slots in the table,
    // in Mac or Windows notation after its macmode. A slot the record lacks
    // leaves its row as it was.
    void setConfig(const TAVO_CONFIG_DATA_NODE &config);
    TAVO_CONFIG_DATA_NODE config() const { return m_config; }

    void setIllustrationHidden(bool hidden);

    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    KeyDisplayList *keyDisplayList() const { return m_keyDisplayList; }
    TavoInfoColumn *infoColumn() const { return m_infoColumn; }
    CustIconButton *resetButton() const;
    CustPixmapLabel *illustration() const;

protected:
    CfgDisplayWidget(QWidget *parent, const QString &description, const QString &descriptionStyle,
                     const TavoInfoColumn::Texts &infoTexts);

    // The 430 x 28 row under the table (margin 0, spacing 0), for the
    // subclass's buttons.
    QHBoxLayout *buttonRowLayout() const { return m_buttonRowLayout; }

private:
    QLabel *m_descriptionLabel = nullptr;
    KeyDisplayList *m_keyDisplayList = nullptr;
    QHBoxLayout *m_buttonRowLayout = nullptr;
    TavoInfoColumn *m_infoColumn = nullptr;
    TAVO_CONFIG_DATA_NODE m_config;
};
