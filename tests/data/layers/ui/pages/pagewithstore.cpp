// A page that reaches into the store itself: the layer check must refuse it.
#include "model/configlistmodel.h"
#include "store/json.h"
