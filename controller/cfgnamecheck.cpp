#include "controller/cfgnamecheck.h"

#include "store/json.h"

namespace CfgNameCheck {

Verdict check(const QString &name, const QString &previousName)
{
    if (name.isEmpty())
        return Verdict::Empty;
    if (name != previousName && Json::existLocalConfig(name))
        return Verdict::Taken;
    return Verdict::Accepted;
}

} // namespace CfgNameCheck
