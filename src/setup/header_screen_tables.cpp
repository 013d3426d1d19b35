#include "setup/header_screen_tables.h"

#include "files/header_files.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

using C = HeaderCheck;
using A = AutodinHeader;
using S = SalesAgentHeader;

HeaderScreen makeAutodinScreen() {
  return HeaderScreen{
      .layout =
          {
              {1, 21, "HEADERS AND FOOTERS SCREEN (AUTODIN)"},
              {3, 1, "BOOK " + bracketed(3)},
              {3, 20, "ACT " + bracketed(2)},
              {3, 40, "INFO " + bracketed(2)},
              {3, 60, "LMF " + bracketed(2)},
              {4, 1, "ORIG/MSG IDENT " + bracketed(12)},
              {4, 40, "SKIP TOP LINE [ ]   MILSTRIP [ ]"},
              {6, 1, "FROM " + bracketed(55)},
              {8, 1, "DISTR " + bracketed(65)},
              {9, 7, bracketed(65)},
              {11, 1, "DRAFTER " + bracketed(33)},
              {12, 9, bracketed(33)},
              {13, 9, bracketed(33)},
              {15, 1, "SPECIAL INSTRUCTIONS " + bracketed(33)},
              {16, 22, bracketed(33)},
              {17, 22, bracketed(33)},
              {19, 1, "RELEASER " + bracketed(31) + "   OFFSET [   ]     HRS FROM GMT [   ]"},
              // The hint stays until a stored value is written over it, so the
              // copy-character key can take it into the entry.
              {20, 1, "POC AND PHONE [POC:" + blanks(46) + "]"},
          },
      .fields =
          {
              {A::book, 3, 7, 3, 0, 'A', C::book},
              {A::act, 3, 25, 2, 2, 'B', C::precedence},
              {A::info, 3, 46, 2, 0, 'C', C::informationPrecedence},
              {A::lmf, 3, 65, 2, 2, 'D', C::none},
              {A::origMsgIdent, 4, 17, 12, 0, 'E', C::none},
              {A::skipTopLine, 4, 55, 1, 1, 'F', C::yesNo},
              {A::milstrip, 4, 70, 1, 1, 'G', C::yesNo},
              {A::from, 6, 7, 55, 1, 'H', C::none},
              {A::distr1, 8, 8, 65, 0, 'I', C::none},
              {A::distr2, 9, 8, 65, 0, 'I', C::none},
              {A::drafter1, 11, 10, 33, 1, 'J', C::none},
              {A::drafter2, 12, 10, 33, 0, 'J', C::none},
              {A::drafter3, 13, 10, 33, 0, 'J', C::none},
              {A::specialInstructions1, 15, 23, 33, 0, 'K', C::none},
              {A::specialInstructions2, 16, 23, 33, 0, 'K', C::none},
              {A::specialInstructions3, 17, 23, 33, 0, 'K', C::none},
              {A::releaser, 19, 11, 31, 1, 'L', C::none},
              {A::offset, 19, 54, 3, 1, 'M', C::hourOffset},
              {A::hoursFromGmt, 19, 77, 3, 1, 'N', C::zoneOffset},
              {A::pocAndPhone, 20, 16, 50, 6, 'O', C::none},
          },
      .helpGroups =
          {
              {'A',
               {"Optional Entry, Variable Length",
                "Enter YES when mandatory each addressee knows who the recipients are, otherwise",
                "enter NO or leave blank"}},
              {'B',
               {"Required Entry, Fixed Length", "Enter Message Priority",
                "RR - Routine  PP - Priority  OO - Immediate  ZZ - Flash"}},
              {'C',
               {"Optional Entry, Fixed Length",
                "Enter Information Priority, Must not be higher than Message Priority",
                "RR - Routine  PP - Priority  OO - Immediate  ZZ - Flash or leave blank"}},
              {'D',
               {"Required Entry, Variable Length",
                "Language Media Form: usually will be TC (tape to cards) but AC and CC may",
                "also be acceptable depending on your servicing communication center"}},
              {'E',
               {"Optional Entry, Variable Length",
                "Message Identifier: Used to identify message to originator (free text)"}},
              {'F',
               {"Required Entry, Fixed Length, Enter Y or N only!",
                "Some printers cannot print the top lines on single sheet paper",
                "Enter Y to skip the Classification Line when printing, otherwise N"}},
              {'G',
               {"Required Entry, Fixed Length, Enter Y or N only!",
                "If ALL output must be in MILSTRIP format (2 lines each item) enter Y,",
                "otherwise enter N for 80 column (AUTODIN) format"}},
              {'H',
               {"Required Entry, Variable Length",
                "Enter Your Message Address as used within AUTODIN"}},
              {'I',
               {"Optional Entry, Variable Length",
                "These entries will appear in the Distribution Block on Page 1 of the message"}},
              {'J',
               {"Required Entry, Variable Length",
                "Enter the name of the person who created the order"}},
              {'K',
               {"Optional Entry, Variable Length",
                "Any Special Instructions entered here will appear on Page 1 of the message"}},
              {'L',
               {"Required Entry, Variable Length",
                "Enter Name and Phone of person authorizing message"}},
              {'M',
               {"Required Entry, Numeric Field, Pad with Zeroes, Range 0 - 24 only!",
                "Offset - Number of Hours to add to Current Date and Time for Date/Time Block",
                "This allows the Time/Date block to reflect when the message is transmitted"}},
              {'N',
               {"Required Entry, Variable Length, Pad With Zeroes, Range -12 - 12 only!",
                "Enter the number of hours your local time zone is from GMT",
                "For example: EST would be -05"}},
              {'O',
               {"Required Entry, Variable Length",
                "Enter name and phone (AUTOVON preferred) of Point of Contact"}},
          },
  };
}

HeaderScreen makeSf344Screen() {
  HeaderScreen screen{
      .layout =
          {
              {1, 24, "HEADERS AND FOOTERS SCREEN (SF344)"},
              {3, 1, "SIGNATURE"},
              {3, 40, "REMARKS"},
          },
      .fields = {},
      .helpGroups =
          {
              {'P',
               {"Optional Entry, Variable Length",
                "Enter Information to Appear on Signature Block"}},
              {'Q',
               {"Optional Entry, Variable Length",
                "Enter Information to Appear in Remarks Block on Page 1"}},
          },
  };
  for (int row = 5; row <= 7; ++row) screen.layout.push_back({row, 1, bracketed(30)});
  for (int row = 5; row <= 20; ++row) screen.layout.push_back({row, 40, bracketed(30)});
  // Signature lines 1 to 3 at rows 5 to 7, then remarks lines 1 to 16 at rows
  // 5 to 20.
  for (int line = 1; line <= 3; ++line)
    screen.fields.push_back({line, 4 + line, 2, 30, 0, 'P', C::none});
  for (int line = 4; line <= 19; ++line)
    screen.fields.push_back({line, 1 + line, 41, 30, 0, 'Q', C::none});
  return screen;
}

HeaderScreen makeSalesAgentScreen() {
  return HeaderScreen{
      .layout =
          {
              {1, 21, "HEADERS AND FOOTERS SCREEN (SALES AGENT)"},
              {3, 1, "FROM"},
              {3, 40, "DATE REQUIRED"},
              {3, 60, "PURCHASE ORDER NO"},
              {4, 1, bracketed(35) + "  " + bracketed(8)},
              {4, 67, bracketed(2)},
              {5, 1, bracketed(35)},
              {8, 36, "SHIP TO:"},
              {9, 36, bracketed(40)},
              {10, 36, bracketed(40)},
              {11, 36, bracketed(40)},
              {12, 36, bracketed(40)},
              {14, 1, "SPECIAL INSTRUCTIONS:"},
              {15, 1, bracketed(39)},
              {16, 1, bracketed(39)},
              {17, 1, bracketed(39)},
          },
      .fields =
          {
              {S::from1, 4, 2, 35, 1, 'R', C::none},
              {S::from2, 5, 2, 35, 0, 'R', C::none},
              {S::dateRequired, 4, 41, 8, 3, 'S', C::requiredDate, true},
              {S::purchaseOrderNo, 4, 68, 2, 2, 'T', C::none},
              {S::shipTo1, 9, 37, 40, 1, 'U', C::none},
              {S::shipTo2, 10, 37, 40, 1, 'U', C::none},
              {S::shipTo3, 11, 37, 40, 0, 'U', C::none},
              {S::shipTo4, 12, 37, 40, 0, 'U', C::none},
              {S::specialInstructions1, 15, 2, 39, 0, 'V', C::none},
              {S::specialInstructions2, 16, 2, 39, 0, 'V', C::none},
              {S::specialInstructions3, 17, 2, 39, 0, 'V', C::none},
          },
      .helpGroups =
          {
              {'R',
               {"Required Entry, Variable Length",
                "Enter Your Sales Agent Business Name (Address Not Required)"}},
              {'S',
               {"Optional Entry, Variable Length",
                "If you need an order by a specific date, enter date here (normally leave blank)"}},
              {'T',
               {"Required Entry, Fixed Length",
                "Enter Purchase Order Number : Do Not Duplicate Number on Same Day"}},
              {'U',
               {"Required Entry, Variable Length, First 2 Lines MUST be filled in!",
                "Enter Address at Which Material is to be Received"}},
              {'V',
               {"Optional Entry, Variable Length",
                "Enter Any Special Instructions Needed (ex: Express Shipping)"}},
          },
  };
}

}  // namespace

const HeaderScreen& autodinHeaderScreen() {
  static const HeaderScreen screen = makeAutodinScreen();
  return screen;
}

const HeaderScreen& sf344HeaderScreen() {
  static const HeaderScreen screen = makeSf344Screen();
  return screen;
}

const HeaderScreen& salesAgentHeaderScreen() {
  static const HeaderScreen screen = makeSalesAgentScreen();
  return screen;
}

}  // namespace quillon
