/*
 * Builds the shared link on first use, with null pointers.
 */
#include "chips/TableLink.h"

TableLink& TableLink::Get() {
  static TableLink link;
  return link;
}
