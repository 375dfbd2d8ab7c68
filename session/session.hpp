// The program-wide records, each with one owner: the console (screen,
// keyboard, output file), the initial values, the Julian-date form flag,
// the object table with its catalog channel, and the ephemeris engine's
// accuracy level and caches. A test makes a fresh Session to start clean.
#pragma once

#include <string_view>

#include "catalog/catalog_channel.hpp"
#include "catalog/find_object.hpp"
#include "catalog/object_table.hpp"
#include "ephemeris/engine.hpp"
#include "session/initial_values.hpp"
#include "platform/console.hpp"
#include "time/calendar.hpp"

namespace cx {

struct Session {
  explicit Session(Backend& backend) : console(backend), objects(ObjectTable::built_in()) {
    engine.messages = &console;
    engine.stars = &objects;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Console console;
  InitialValues initial;
  DateForm date_form;
  ObjectTable objects;
  CatalogChannel catalog_file;
  Engine engine;
};

inline FoundObject find_object(Session& session, std::string_view typed) {
  return find_object(session.objects, session.catalog_file, session.console, typed);
}

}  // namespace cx
