#pragma once

#include <QString>

#include <functional>

// Whether the name typed into the editor may be kept. The local store is
// the register of names: a configuration may keep its own previous name,
// but may not take one that another stored configuration bears.
namespace CfgNameCheck {

enum class Verdict {
    Accepted,
    Empty,
    Taken,
};

// isStored tells whether the store holds a configuration of that name.
Verdict check(const QString &name, const QString &previousName, const std::function<bool(const QString &)> &isStored);

} // namespace CfgNameCheck
