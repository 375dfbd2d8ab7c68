/*
 * Builds the help and version texts as strings and prints nothing itself. program_help is one long
 * text with the data folder set in, while command_help puts a page together from tables: it finds
 * the command's row in kTexts, then keeps the rows of kOptionLines that command_takes accepts for
 * that command. The tables supply wording and order, and command_takes decides which options
 * appear.
 */
#include "cli/usage_text.hpp"

#include "catalog/catalog_search.hpp"

#ifndef CX_VERSION
// A definition given by the build takes precedence; it must be a string, quotes included, since
// version_text joins it to other text.
#define CX_VERSION "unknown"
#endif

namespace cx {
namespace {

// Kept apart from kOptionLines because command_help puts it ahead of them all. The digits after
// the point are read in pairs as hhmmss, not as part of a day: 18500301.06 is 1850 March 1 at 6h,
// not 0.06 day into it.
constexpr const char* kValueOptions =
    "  --start DATE       first instant: a Julian date, yymmdd.hhmmss (write the\n"
    "                     point: 880101.0), yyyymmdd.hhmmss for any year\n"
    "                     (18500301.06), or 'now': the current instant in the\n"
    "                     report's time scale (riseset: today in the zone);\n"
    "                     without it and CX.DFT, today at 0h UT\n";

// The text is printed as it stands, so it carries its own line feed at the end, and its further
// lines are indented by 21 blanks to stand under the description.
struct OptionLine {
  const char* option;  // its long name
  const char* text;
  // Rows that leave it out get null, which command_help takes as no restriction beyond
  // command_takes.
  const char* command = nullptr;  // the one command it is for (its name), or every command taking it
};

// Rows print in this order. The limit of 146097 days is the span from 1800 to 2200: 400 years of
// 365 days make 146000, plus 97 leap days, since 1800, 1900 and 2100 have none. The --interval
// example 1.5 has its fraction read as hhmmss, 500000, hence 50 hours. Limits quoted here are
// plain words, so one that changes where it is checked, such as the 14 hours of a zone, must be
// changed here too.
constexpr OptionLine kOptionLines[] = {
    {"lat", "  --lat DEG          latitude, degrees, north positive (-90 to 90)\n"},
    {"lon", "  --lon DEG          longitude, degrees, east positive\n"},
    {"interval", "  --interval DAYS    step between lines, not negative: days, or days.hhmmss\n"
          "                     after a calendar start (1.5 is one day plus 50 hours;\n"
          "                     a fraction above 0.9 is a plain fraction of a day)\n"},
    {"lines", "  --lines N          number of lines, 1 to 32767\n"},
    {"zone", "  --zone HOURS       time zone, zone time minus UT (-6, 5.5, 5.75; -14 to 14)\n"},
    {"object", "  --object NAME      object name or number as the name question reads it\n"},
    {"catalog", "  --catalog FILE     load this star catalog first (a file name or a catalog\n"
          "                     number 1-10, as F9 reads it)\n"},
    // The sight reduction.
    {"dr", "  --dr LAT,LON       assumed (dead-reckoning) position at the last sight,\n"
          "                     degrees (default: the initial values' place)\n"},
    {"course", "  --course DEG       course made good, degrees true (running fix; with --speed)\n"},
    {"speed", "  --speed KN         speed made good, knots (with --course)\n"},
    {"index-error", "  --index-error ARCMIN  index error, on the arc positive (default 0)\n"},
    {"height-of-eye", "  --height-of-eye M  height of eye above the sea, metres (default 0)\n"},
    {"temperature", "  --temperature C    air temperature (with --pressure; default 10 C)\n"},
    {"pressure", "  --pressure HPA     air pressure (with --temperature; default 1010 hPa)\n"},
    {"sigma", "  --sigma ARCMIN     standard error of one sight for the 95 % ellipse of\n"
          "                     fewer than four sights (default 1)\n"},
    {"sight", "  --sight \"BODY[,LIMB],UT,HS\"  one sight, repeated in the order taken: a\n"
          "                     navigation body (SUN, MOON, VENUS, MARS, JUPITER,\n"
          "                     SATURN or one of the 57 stars), L or U for the Sun's\n"
          "                     and the Moon's lower (default) or upper limb, UT as\n"
          "                     ISO 8601 (2026-01-16T02:30:00) or a date of the\n"
          "                     program, Hs in degrees (25.523) or deg:min (25:31.4)\n"},
    {"csv", "  --csv              the table as CSV (RFC 4180) instead of the report text\n"},
    {"cp437", "  --cp437            the report exactly as an output file gets it (CP437,\n"
          "                     CR LF) instead of text in the locale's character set\n"
          "                     with LF line ends\n"},
    {"verbose", "  --verbose          name the catalog file read and tell its loading\n"},
    // phenomena
    {"days", "  --days N           list the events of N days from the start (at most\n"
          "                     146097, the whole span); instead of --lines\n", "phenomena"},
    {"kind", "  --kind LIST        the kinds listed, separated by commas: phases, seasons,\n"
          "                     apsides, planets, moon (the Moon's conjunctions);\n"
          "                     all when not given\n", "phenomena"},
    // eclipses
    {"days", "  --days N           every eclipse within N days of the start (at most\n"
          "                     146097, the whole span); instead of --lines of them\n", "eclipses"},
    {"kind", "  --kind LIST        solar, lunar or solar,lunar (the default)\n", "eclipses"},
    {"places", "  --places FILE      the report for each place of a CSV file ('-': standard\n"
          "                     input) with the columns name,lat,lon and optionally\n"
          "                     zone (degrees, east positive; hours); without a zone\n"
          "                     the zone is --zone's; with --csv one table whose first\n"
          "                     column is the place\n"},
};

struct CommandText {
  Command command;
  // Ends without a full stop or line feed, because command_help adds both.
  const char* what;
  // Printed under the --object line, or after the options when the command takes no object. It
  // brings its own line feeds; an empty string adds nothing, but null is not allowed, as it is
  // appended to a std::string.
  const char* extra;
};

// --table has no row in kOptionLines: its values differ between positions and physical, so each
// describes it in its extra text. The extra text of navigation names no option and is indented
// like a continuation, because it carries on the description of --object and makes sense only
// right below it. A command without a row here gets the program help from command_help.
constexpr CommandText kTexts[] = {
    {Command::kPositions, "apparent or astrometric geocentric places, heliocentric or barycentric\ncoordinates of an object (F3)",
     "  --table KIND       apparent (default), astrometric, heliocentric or\n"
     "                     barycentric\n"},
    {Command::kPhysical, "physical ephemeris of a planet or the Moon (F4)",
     "  --table KIND       illumination (default) or rotation\n"},
    {Command::kSidereal, "Greenwich and local sidereal times (F5)", ""},
    {Command::kRiseSet, "rise, transit and set times, day by day (F6)", ""},
    {Command::kNavigation, "celestial navigation data for one object and the Sun, or the navigation\nlist (F7)",
     "                     ALL: the Sun, Moon, four planets and 57 stars (catalog 1)\n"},
    {Command::kConfiguration, "the day's configuration of the Sun, the Moon and the planets (F8)", ""},
    {Command::kTwilight,
     "date by date in zone time, the beginning and end of astronomical, nautical\n"
     "and civil twilight (the Sun's centre 18, 12 and 6 degrees below the horizon,\n"
     "no refraction), and sunrise and sunset at the rise and set table's standard\n"
     "altitude (F11 F1)",
     ""},
    {Command::kPhenomena,
     "phases of the Moon, equinoxes and solstices, perihelion and aphelion, perigee\n"
     "and apogee, the planets' conjunctions, oppositions, greatest elongations and\n"
     "stations, and the Moon's conjunctions with the planets, Aldebaran, Regulus,\n"
     "Spica and Antares, in time order from the start (UT); --lines is the number of\n"
     "events",
     ""},
    {Command::kEclipses,
     "the eclipses of the Sun and the Moon from the start date (--lines of them, or\n"
     "all within --days): type, greatest eclipse, magnitude and gamma, the place,\n"
     "duration and path width of a central solar eclipse, the penumbra's and the\n"
     "central line's first and last instants on the Earth, and each solar\n"
     "eclipse as seen from --lat --lon at height 0 (contacts, magnitude,\n"
     "obscuration, the Sun's altitude and azimuth); the contacts of a lunar\n"
     "eclipse and whether the Moon is up at each. Zone times (F11 F5); --csv in UT",
     ""},
    {Command::kFix, "sextant sights reduced to Ho, intercepts at the assumed position, and the\n"
     "(running) fix by least squares with its 95 % error ellipse (F12, F1)", ""},
    {Command::kDailyPage, "the nautical almanac's daily page for the date of --start (F12, F2)", ""},
};

}  // namespace

// Gives "caelumbrinetta unknown" and a line feed when the build sets no version.
std::string version_text() { return std::string("caelumbrinetta ") + CX_VERSION + "\n"; }

// The commands and options named here are typed out, not built from kTexts and kOptionLines, so a
// change in those tables has to be repeated by hand. The sample dates 2447161.5 and 880101.0 are
// the same instant, 1988 Jan 1 0h. The last UT for navigation, 23:57:10, is 24h less a Delta T of
// 170 seconds, so it holds only as long as the program's Delta T for that date does.
std::string program_help() {
  // The adjacent literals join before any + is applied, and the leading std::string makes + append
  // the folder. The doubled backslash in the example prints as one, so its two lines paste into a
  // shell as a single command.
  return std::string("Usage: caelumbrinetta                 the full-screen almanac (80x25)\n"
         "       caelumbrinetta COMMAND [OPTION]...\n"
         "       caelumbrinetta --help | --version\n"
         "\n"
         "An astronomical almanac for 1800 to 2200 (built around 1988): places of the\n"
         "Sun, Moon, planets and stars, physical ephemerides, sidereal time, rise and\n"
         "set, navigation data and the daily configuration.\n"
         "\n"
         "Dates: from 1800 Jan 1 0h to 2200 Jan 1 0h (TDB), typed as a Julian date\n"
         "(2447161.5), as yymmdd.hhmmss for 1950 to 2049 (880101.0 is 1988 Jan 1 0h;\n"
         "write the point) or as yyyymmdd.hhmmss for any year (20261224.0 is 2026\n"
         "Dec 24 0h). A date that does not exist (Feb 30, 24h, 60m) is refused.\n"
         "An interval after a calendar start date is days.hhmmss, whose hours are not\n"
         "limited: 1.5 is one day plus 50 hours; a fraction above 0.9 is a plain\n"
         "fraction of a day (0.95 is 0.95 day). Keywords (now, --table) in any case.\n"
         "Both ends are usable: positions, physical and configuration take instants\n"
         "from 1800 Jan 1 0h to 2200 Jan 1 0h, riseset and twilight the dates 1800\n"
         "Jan 1 to 2199 Dec 31, navigation UT from 1800 Jan 1 0h to 2199 Dec 31\n"
         "23:57:10 (2200 Jan 1 0h TDT less Delta T), sidereal any date.\n"
         "\n"
         "Keys of the full-screen program:\n"
         "  F1 initial values   F2 output file   F3 positions   F4 physical ephemeris\n"
         "  F5 sidereal time    F6 rise & set    F7 navigation  F8 daily configuration\n"
         "  F9 change catalog   F10 quit         Alt-F1 redraw the screen\n"
         "  F11 phenomena: twilight, Moon phases, seasons and apsides, planets, eclipses\n"
         "  F12 sight reduction and fix, the daily page\n"
         "Without function keys: Esc 1 .. Esc 9 are F1 .. F9, Esc 0 is F10, Esc - and\n"
         "Esc = are F11 and F12, Esc Esc 1 is Alt-F1 (at a menu the digit any time\n"
         "after the Esc, in a dialog within a fifth of a second; Alt and the digit\n"
         "works too in most terminals). At a pause PgUp, PgDn, Up and Down page\n"
         "back through the report.\n"
         "\n"
         "Commands (one report each, written to standard output):\n"
         "  positions      places of an object (F3)\n"
         "  physical       physical ephemeris of a planet or the Moon (F4)\n"
         "  sidereal       sidereal times (F5)\n"
         "  riseset        rise, transit and set (F6)\n"
         "  navigation     celestial navigation (F7)\n"
         "  configuration  the day's configuration (F8)\n"
         "  twilight       twilight, sunrise and sunset (F11)\n"
         "  phenomena      phases, seasons, apsides, planetary phenomena\n"
         "  fix            sight reduction and fix (F12)\n"
         "  dailypage      the almanac's daily page (F12)\n"
         "'caelumbrinetta COMMAND --help' lists the options of a command:\n"
         "--start, --lat, --lon, --interval, --lines, --zone, --object, --table,\n"
         "--catalog, --csv, --cp437, --verbose, --places (riseset, navigation,\n"
         "twilight and eclipses at many places), --days, --kind (phenomena, eclipses);\n"
         "fix: --dr, --course, --speed, --index-error, --height-of-eye, --temperature,\n"
         "--pressure, --sigma, --sight.\n"
         "\n"
         "Files: CX.DFT in the current folder sets the initial values that options\n"
         "leave unset. Catalogs are looked for in the current folder, then in\n"
         "$CAELUMBRINETTA_PATH, then in ") + installed_data_folder() + ".\n"
         "\n"
         "Example:\n"
         "  caelumbrinetta riseset --object SUN --start 880101.0 --lat 40 --lon -90 \\\n"
         "      --zone -6\n"
         "\n"
         "Exit status: 0 done, 1 refused or stopped, 2 usage error.\n"
         "See caelumbrinetta(1) for the rest.\n";
}

std::string command_help(Command command) {
  for (const CommandText& text : kTexts) {
    if (text.command != command) continue;
    // The parentheses around the choice are needed: + binds tighter than ?:, and without them the
    // whole text before the question mark would be taken as the condition.
    std::string help = std::string("Usage: caelumbrinetta ") + command_name(command) + " [OPTION]...\n" + text.what +
                       ".\n\nOptions (unset values come from CX.DFT, else the built-in values):\n" +
                       (command_takes(command, "start") ? kValueOptions : "");
    for (const OptionLine& line : kOptionLines) {
      if (!command_takes(command, line.option)) continue;
      // The options days and kind have two rows each, with different wording; this lets phenomena
      // and eclipses print only their own. The string_view makes the comparison one of characters,
      // not of addresses.
      if (line.command != nullptr && std::string_view(line.command) != command_name(command)) continue;
      help += line.text;
      // The extra text has to go in at once, before the next row adds its lines: for positions
      // this sets --table directly under --object.
      if (std::string_view(line.option) == "object") help += text.extra;
    }
    // Without an --object line the loop has not added the extra text, so it goes in here; the two
    // conditions exclude each other, so it cannot appear twice.
    if (!command_takes(command, "object")) help += text.extra;
    // Added for each command without asking command_takes, since --help has no row in the table.
    help += "  -h, --help         this text\n";
    return help;
  }
  return program_help();
}

}  // namespace cx
