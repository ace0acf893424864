<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CellDelegate</name>
    <message>
        <source> (%1 characters)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColoursWindow</name>
    <message>
        <source>Colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stringgrids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of the grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of people</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountSheet</name>
    <message>
        <source>The page leaves too little room for the count sheet. Choose smaller margins or larger paper in Page Setup, or shorten the notes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count date: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afternoon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hourly counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountSheetWindow</name>
    <message>
        <source>Count Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count sheet preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both directions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Northbound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Southbound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eastbound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Westbound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outbound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYYY-MM-DD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a date: type it as YYYY-MM-DD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the count date on a calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hourly counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sheet could not be made as a PDF.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DayChart</name>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DayDetails</name>
    <message>
        <source>it is larger than 1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it nests deeper than %1 levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the member %1 twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not JSON (line %1, column %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not JSON (a number too large)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its member %1 is not a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its count_date %1 is not a date as YYYY-MM-DD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DaySeries</name>
    <message>
        <source>Cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>people</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Letter Found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real Found (Converted).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer Expected!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation Files (*.Sim)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GridCheck</name>
    <message>
        <source>Not a whole number: the count %1 is kept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IoFailure</name>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LimitedFontDialog</name>
    <message>
        <source>Size must be between %1 and %2 points.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocaleNumbers</name>
    <message>
        <source>%1%</source>
        <comment>a share in per cent: 12.5%</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PastePlacement</name>
    <message>
        <source>1 value was not pasted: it falls outside the grid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 values were not pasted: they fall outside the grid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>The printer &quot;%1&quot; gives no settings, so nothing can be printed on it: its driver may be missing. Choose another printer in Windows&apos; settings under Printers &amp; scanners, or add this one again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is installed. Add one in Windows&apos; settings under Printers &amp; scanners (&quot;Microsoft Print to PDF&quot; prints to a file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is installed. &quot;Save as PDF...&quot; writes the count sheet to a PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sheet was not printed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer &quot;%1&quot; did not accept the job (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer &quot;%1&quot; did not accept the job</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceBox</name>
    <message>
        <source>The file &quot;%1&quot; in %2 is not a PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace it with the count sheet? What it holds now would be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RestoreBox</name>
    <message>
        <source>The file &quot;%1&quot; in %2 is not whole: a save into it was interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than any simulation file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its group or permissions are not the file&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; beside it holds the file as it was before that save. Restore the file from the backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; beside it is not the file&apos;s backup: %2. It is left as it is, and nothing is restored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimulationWindow</name>
    <message>
        <source>Day chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars and people in each hour of the day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause or play the day (Space)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the day from its start (R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half the speed, down to a quarter (-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twice the speed, up to sixteen times (+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the window (Escape)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shape = 1 road user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shape = %1 road users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shape = 1 car</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shape = %1 cars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shape = 1 person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 shape = %1 people</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars in the day: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars so far: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People in the day: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People so far: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StreetView</name>
    <message>
        <source>Street</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cars driving along the road and people walking over the crossing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WarningBox</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
