/*
 * Judges a typed name: emptiness first, then a store lookup that an unchanged name skips, so
 * keeping one's own name passes.
 */
#include "controller/cfgnamecheck.h"

namespace CfgNameCheck {

Verdict check(const QString &name, const QString &previousName, const std::function<bool(const QString &)> &isStored)
{
    if (name.isEmpty())
        return Verdict::Empty;
    if (name != previousName && isStored(name))
        return Verdict::Taken;
    return Verdict::Accepted;
}

} // namespace CfgNameCheck
