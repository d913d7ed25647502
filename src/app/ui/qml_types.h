#pragma once

#include "platform/router/router.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The router lives in a library without QML; these declarations give its types to QML.
namespace zmk {

struct RouterForeign
{
    Q_GADGET
    QML_FOREIGN(zmk::Router)
    QML_NAMED_ELEMENT(Router)
    QML_UNCREATABLE("The router is built at start-up")
};

struct PageStackModelForeign
{
    Q_GADGET
    QML_FOREIGN(zmk::PageStackModel)
    QML_NAMED_ELEMENT(PageStackModel)
    QML_UNCREATABLE("The page stack belongs to the router")
};

} // namespace zmk
