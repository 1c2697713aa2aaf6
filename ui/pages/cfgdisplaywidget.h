#pragma once

#include "model/tavoconfigdatanode.h"
#include "ui/pages/tavoinfocolumn.h"

#include <QList>
#include <QString>
#include <QWidget>

class CustIconButton;
class CustPixmapLabel;
class KeyDisplayList;
class QEvent;
class QHBoxLayout;
class QLabel;
class QShowEvent;

// What the device page's slot page and the local page's configuration page
// have in common: at the left a description, the read-only table of one
// configuration and a row of buttons under it (filled by the subclass); at
// the right the information column with the keypad picture and the reset
// button. Each page shows one record at a time, the one its list has
// current.
//
// A page is some 200 widgets. A page made to be built on view (as the
// pages' owners make theirs) starts with its buttons only, which its owner
// connects at once, and builds everything else when it first comes into
// view or when a part of it is asked for; until then it keeps what it is
// given. Any other page is complete at once.
class CfgDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    enum class Build { AtOnce, OnView };

    // Keeps a copy of the configuration and shows its slots in the table,
    // in Mac or Windows notation after its macmode. A slot the record lacks
    // leaves its row as it was.
    void setConfig(const TAVO_CONFIG_DATA_NODE &config);
    TAVO_CONFIG_DATA_NODE config() const { return m_config; }
    // Shows one record on its own, for a page that shows one record after
    // another: a slot the record lacks shows empty instead of what another
    // record put there.
    void showConfig(const TAVO_CONFIG_DATA_NODE &config);

    void setIllustrationHidden(bool hidden);

    // Whether everything besides the buttons exists yet.
    bool isBuilt() const { return m_built; }
    // Builds the page now, ahead of its first view.
    void prepare() { ensureBuilt(); }

    // These build the page first when it is not built yet.
    QLabel *descriptionLabel() const;
    KeyDisplayList *keyDisplayList() const;
    TavoInfoColumn *infoColumn() const;
    CustPixmapLabel *illustration() const;

    CustIconButton *resetButton() const { return m_resetButton; }

protected:
    CfgDisplayWidget(QWidget *parent, Build build, const QString &description, const QString &descriptionStyle,
                     const TavoInfoColumn::Texts &infoTexts);

    // The 430 x 28 row under the table (margin 0, spacing 0), for the
    // subclass's buttons.
    QHBoxLayout *buttonRowLayout() const { return m_buttonRowLayout; }

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ensureBuilt() const;
    void build();
    // Tab order of the parts: table, buttons, right column.
    void orderFocusChain();

    QString m_description;
    QString m_descriptionStyle;
    TavoInfoColumn::Texts m_infoTexts;

    QWidget *m_buttonRow = nullptr;
    QHBoxLayout *m_buttonRowLayout = nullptr;
    CustIconButton *m_resetButton = nullptr;

    bool m_built = false;
    QWidget *m_leftColumn = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    KeyDisplayList *m_keyDisplayList = nullptr;
    TavoInfoColumn *m_infoColumn = nullptr;

    TAVO_CONFIG_DATA_NODE m_config;
    // The records given before the table was built, for it to show in turn.
    QList<TAVO_CONFIG_DATA_NODE> m_pendingConfigs;
    bool m_illustrationHidden = false;
};
