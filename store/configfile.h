#pragma once

#include "model/tavoconfigdatanode.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// A file of configurations to share or keep: configurations exported from
// one computer and imported on another. A versioned JSON document
//
//     {
//         "format": "tavokit-configurations",
//         "version": 1,
//         "configurations": [ ... ]
//     }
//
// whose configuration objects are exactly those of the local store file.
//
// Reading checks everything before anything is used: the file as a whole
// (size, JSON, format, version, at most 100 entries) and then each entry on
// its own (types, name, slot codes, number ranges). A file that fails as a
// whole yields an error and no configuration; an entry that fails is left
// out with its reason, and the other entries are still read.
//
// What an entry must hold:
// - "name": text, not empty, at most 14 bytes of UTF-8 (what the keypad
//   stores), without control characters;
// - "keys": a list of key objects, each with "buttonType" one of the 27
//   slot codes, "controlSort" and "keyValue" whole numbers from 0 to 255 and
//   "comment" text. The keypad keeps modifiers and key codes in one byte
//   each, so 0 to 255 is everything a configuration read from a keypad can
//   hold, and nothing larger could reach the keypad unchanged. A slot may
//   stand only once; a slot missing from the list is empty. The keypad's
//   settings entry (slot code with high byte 11), which the store keeps for
//   configurations read from the keypad, is allowed and ignored, as the
//   store ignores it;
// - "duration": a whole number from 0 to 65535;
// - "macmode": true or false.
// Any other member of an object is ignored.
class ConfigFile
{
    Q_DECLARE_TR_FUNCTIONS(ConfigFile)

public:
    static constexpr int kVersion = 1;
    // One file holds at most as many configurations as the local list.
    static constexpr int kMaxEntries = 100;
    // A full file of 100 configurations, every slot described, is about
    // 0.5 MiB; anything much larger is no such file, and the cap keeps a
    // mistaken choice (a video, a disk image) from being read into memory.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    static QString format();

    // A message for the user: an English source text with %1, %2...
    // placeholders, shown as it is (command line) or through the catalog
    // (window).
    struct Message
    {
        const char *source = nullptr;
        QStringList arguments;
        // The catalog's context of the source text; ConfigFile when none.
        const char *context = nullptr;

        bool isEmpty() const { return source == nullptr; }
        QString english() const;
        QString translated() const;
    };

    // An entry of the file that was left out.
    struct Rejection
    {
        // Its place in the file's list, from 1.
        int entry = 0;
        // Its name where it has one that is text; empty otherwise.
        QString name;
        Message reason;
    };

    struct Contents
    {
        // The configurations read, in file order (cfgIndex 0, the 27 slots).
        QList<TAVO_CONFIG_DATA_NODE> configs;
        // For each of configs, its place in the file's list, from 1.
        QList<int> entries;
        QList<Rejection> rejected;
        // Why the file as a whole was refused; then configs is empty.
        Message error;

        bool isValid() const { return error.isEmpty(); }
    };

    // The document holding these configurations, as UTF-8 text.
    static QByteArray toDocument(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    // Writes the document to path atomically: the file is replaced only
    // once the new content is complete. On failure error tells why.
    static bool write(const QString &path, const QList<TAVO_CONFIG_DATA_NODE> &configs, Message *error);

    static Contents parse(const QByteArray &bytes);
    static Contents read(const QString &path);

    // One line for a rejection: "entry 3 (Pen): the name is empty".
    static QString describe(const Rejection &rejection, bool translated);
};
