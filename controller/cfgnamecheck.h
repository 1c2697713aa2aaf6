#pragma once

#include <QString>

// Whether the name typed into the editor may be kept. The local store is
// the register of names: a configuration may keep its own previous name,
// but may not take one that another stored configuration bears.
namespace CfgNameCheck {

enum class Verdict {
    Accepted,
    Empty,
    Taken,
};

Verdict check(const QString &name, const QString &previousName);

} // namespace CfgNameCheck
