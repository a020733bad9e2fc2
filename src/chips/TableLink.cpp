/*
 * Creates the one shared link on first use and registers its clearing.
 */
#include "chips/TableLink.h"

#include "platform/Singletons.h"

TableLink& TableLink::Get() {
  static TableLink link;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("TableLink", [] { TableLink::Get().Clear(); });
  return link;
}
