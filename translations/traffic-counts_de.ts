<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CellDelegate</name>
    <message>
        <source> (%1 characters)</source>
        <translation> (%1 Zeichen)</translation>
    </message>
</context>
<context>
    <name>ChangeTextsCommand</name>
    <message>
        <source>Typing</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
</context>
<context>
    <name>ColoursWindow</name>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Stringgrids</source>
        <translation>Zählraster</translation>
    </message>
    <message>
        <source>Cars</source>
        <translation>Pkw</translation>
    </message>
    <message>
        <source>People</source>
        <translation>Fußgänger</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Grid colour</source>
        <translation>Farbe des Zählrasters</translation>
    </message>
    <message>
        <source>Cars colour</source>
        <translation>Farbe der Pkw</translation>
    </message>
    <message>
        <source>People colour</source>
        <translation>Farbe der Fußgänger</translation>
    </message>
    <message>
        <source>Colour of the grid</source>
        <translation>Farbe des Zählrasters</translation>
    </message>
    <message>
        <source>Colour of cars</source>
        <translation>Farbe der Pkw</translation>
    </message>
    <message>
        <source>Colour of people</source>
        <translation>Farbe der Fußgänger</translation>
    </message>
</context>
<context>
    <name>CountSheet</name>
    <message>
        <source>The page leaves too little room for the count sheet. Choose smaller margins or larger paper in Page Setup, or shorten the notes.</source>
        <translation>Die Seite lässt dem Zählblatt zu wenig Platz. Wählen Sie unter „Seite einrichten“ kleinere Ränder oder ein größeres Papier, oder kürzen Sie die Bemerkungen.</translation>
    </message>
    <message>
        <source>Site: %1</source>
        <translation>Zählstelle: %1</translation>
    </message>
    <message>
        <source>Count date: %1</source>
        <translation>Zähldatum: %1</translation>
    </message>
    <message>
        <source>Direction: %1</source>
        <translation>Richtung: %1</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Spitzen</translation>
    </message>
    <message>
        <source>Morning</source>
        <translation>Vormittag</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <translation>Nachmittag</translation>
    </message>
    <message>
        <source>Whole day</source>
        <translation>Ganzer Tag</translation>
    </message>
    <message>
        <source>Hourly counts</source>
        <translation>Stündliche Zählung</translation>
    </message>
    <message>
        <source>Notes: %1</source>
        <translation>Bemerkungen: %1</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Gedruckt %1</translation>
    </message>
</context>
<context>
    <name>CountSheetWindow</name>
    <message>
        <source>Count Sheet</source>
        <translation>Zählblatt</translation>
    </message>
    <message>
        <source>Count sheet preview</source>
        <translation>Vorschau des Zählblatts</translation>
    </message>
    <message>
        <source>Both directions</source>
        <translation>Beide Richtungen</translation>
    </message>
    <message>
        <source>Northbound</source>
        <translation>Richtung Norden</translation>
    </message>
    <message>
        <source>Southbound</source>
        <translation>Richtung Süden</translation>
    </message>
    <message>
        <source>Eastbound</source>
        <translation>Richtung Osten</translation>
    </message>
    <message>
        <source>Westbound</source>
        <translation>Richtung Westen</translation>
    </message>
    <message>
        <source>Inbound</source>
        <translation>Stadteinwärts</translation>
    </message>
    <message>
        <source>Outbound</source>
        <translation>Stadtauswärts</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Zählstelle:</translation>
    </message>
    <message>
        <source>Count date:</source>
        <translation>Zähldatum:</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Richtung:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Bemerkungen:</translation>
    </message>
    <message>
        <source>YYYY-MM-DD</source>
        <translation>JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Not a date: type it as YYYY-MM-DD.</source>
        <translation>Kein Datum: bitte als JJJJ-MM-TT eingeben.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Choose the count date on a calendar</source>
        <translation>Das Zähldatum im Kalender wählen</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Seite einrichten...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Als PDF speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Hourly counts</source>
        <translation>Stündliche Zählung</translation>
    </message>
    <message>
        <source>The sheet could not be made as a PDF.</source>
        <translation>Das Zählblatt konnte nicht als PDF erstellt werden.</translation>
    </message>
</context>
<context>
    <name>DayChart</name>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
</context>
<context>
    <name>DayDetails</name>
    <message>
        <source>it is larger than 1 MiB</source>
        <translation>sie ist größer als 1 MiB</translation>
    </message>
    <message>
        <source>it nests deeper than %1 levels</source>
        <translation>sie ist tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>it holds the member %1 twice</source>
        <translation>sie enthält den Eintrag %1 zweimal</translation>
    </message>
    <message>
        <source>it is not JSON (line %1, column %2)</source>
        <translation>sie ist kein JSON (Zeile %1, Spalte %2)</translation>
    </message>
    <message>
        <source>it is not JSON (a number too large)</source>
        <translation>sie ist kein JSON (eine Zahl ist zu groß)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>sie ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>its member %1 is not a string</source>
        <translation>ihr Eintrag %1 ist kein Text</translation>
    </message>
    <message>
        <source>its count_date %1 is not a date as YYYY-MM-DD</source>
        <translation>ihr count_date %1 ist kein Datum der Form JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>DaySeries</name>
    <message>
        <source>Cars</source>
        <translation>Pkw</translation>
    </message>
    <message>
        <source>cars</source>
        <translation>Pkw</translation>
    </message>
    <message>
        <source>People</source>
        <translation>Fußgänger</translation>
    </message>
    <message>
        <source>people</source>
        <translation>Fußgänger</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
</context>
<context>
    <name>DayTotals</name>
    <message>
        <source>%1 %2</source>
        <comment>a series&apos; label and its day&apos;s total: Cars 2,942</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 hour %2 (%3)</source>
        <comment>a series within a sentence, its peak hour and count: cars hour 18 (330)</comment>
        <translation>%1 Stunde %2 (%3)</translation>
    </message>
    <message>
        <source>Peak: %1</source>
        <comment>the peaks of the series, separated by commas</comment>
        <translation>Spitze: %1</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Letter Found!</source>
        <translation>Buchstabe gefunden!</translation>
    </message>
    <message>
        <source>Data not saved.</source>
        <translation>Daten nicht gespeichert.</translation>
    </message>
    <message>
        <source>Real Found (Converted).</source>
        <translation>Dezimalzahl gefunden (umgewandelt).</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>Integer Expected!</source>
        <translation>Ganze Zahl erwartet!</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Simulation Files (*.Sim)</source>
        <translation>Simulationsdateien (*.Sim)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>GridCheck</name>
    <message>
        <source>Not a whole number: the count %1 is kept</source>
        <translation>Keine ganze Zahl: die Anzahl %1 bleibt</translation>
    </message>
</context>
<context>
    <name>IoFailure</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele geöffnete Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Ungültige Zahleneingabe</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
</context>
<context>
    <name>LimitedFontDialog</name>
    <message>
        <source>Size must be between %1 and %2 points.</source>
        <translation>Die Größe muss zwischen %1 und %2 Punkt liegen.</translation>
    </message>
</context>
<context>
    <name>LocaleNumbers</name>
    <message>
        <source>%1%</source>
        <comment>a share in per cent: 12.5%</comment>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Main</source>
        <translation>Verkehrszählung</translation>
    </message>
    <message>
        <source>Hourly counts</source>
        <translation>Stündliche Zählungen</translation>
    </message>
    <message>
        <source>Cars and people counted in each hour of the day</source>
        <translation>Pkw und Fußgänger, in jeder Stunde des Tages gezählt</translation>
    </message>
    <message>
        <source>Day&apos;s totals</source>
        <translation>Summen des Tages</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckeinrichtung</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Run Simulation</source>
        <translation>Simulation starten</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>New day</source>
        <translation>Neuer Tag</translation>
    </message>
    <message>
        <source>The day&apos;s counts are saved, but the older details file &quot;%1&quot; beside it could not be removed: %2</source>
        <translation>Die Zählungen des Tages sind gespeichert, aber die ältere Angabendatei „%1“ daneben konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>The day&apos;s counts are saved, but its details could not be saved in &quot;%1&quot;: %2</source>
        <translation>Die Zählungen des Tages sind gespeichert, aber seine Angaben konnten nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The details file &quot;%1&quot; in %2 is not used: %3. The day&apos;s counts are loaded without details; saving the day replaces that file.</source>
        <translation>Die Angabendatei „%1“ in %2 wird nicht verwendet: %3. Die Zählungen des Tages sind ohne Angaben geladen; das Speichern des Tages ersetzt diese Datei.</translation>
    </message>
</context>
<context>
    <name>PastePlacement</name>
    <message>
        <source>1 value was not pasted: it falls outside the grid.</source>
        <translation>1 Wert wurde nicht eingefügt: er liegt außerhalb des Zählrasters.</translation>
    </message>
    <message>
        <source>%1 values were not pasted: they fall outside the grid.</source>
        <translation>%1 Werte wurden nicht eingefügt: sie liegen außerhalb des Zählrasters.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>The printer &quot;%1&quot; gives no settings, so nothing can be printed on it: its driver may be missing. Choose another printer in Windows&apos; settings under Printers &amp; scanners, or add this one again.</source>
        <translation>Der Drucker „%1“ liefert keine Einstellungen, daher kann auf ihm nichts gedruckt werden: vielleicht fehlt sein Treiber. Wählen Sie in den Windows-Einstellungen unter „Drucker &amp; Scanner“ einen anderen Drucker, oder fügen Sie diesen neu hinzu.</translation>
    </message>
    <message>
        <source>No printer is installed. Add one in Windows&apos; settings under Printers &amp; scanners (&quot;Microsoft Print to PDF&quot; prints to a file).</source>
        <translation>Es ist kein Drucker eingerichtet. Fügen Sie in den Windows-Einstellungen unter „Drucker &amp; Scanner“ einen hinzu („Microsoft Print to PDF“ druckt in eine Datei).</translation>
    </message>
    <message>
        <source>No printer is installed. &quot;Save as PDF...&quot; writes the count sheet to a PDF file.</source>
        <translation>Es ist kein Drucker eingerichtet. „Als PDF speichern...“ schreibt das Zählblatt in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>The sheet was not printed: %1.</source>
        <translation>Das Zählblatt wurde nicht gedruckt: %1.</translation>
    </message>
    <message>
        <source>the printer &quot;%1&quot; did not accept the job (%2)</source>
        <translation>der Drucker „%1“ hat den Auftrag nicht angenommen (%2)</translation>
    </message>
    <message>
        <source>the printer &quot;%1&quot; did not accept the job</source>
        <translation>der Drucker „%1“ hat den Auftrag nicht angenommen</translation>
    </message>
</context>
<context>
    <name>ReplaceBox</name>
    <message>
        <source>The file &quot;%1&quot; in %2 is not a PDF.</source>
        <translation>Die Datei „%1“ in %2 ist keine PDF-Datei.</translation>
    </message>
    <message>
        <source>Replace it with the count sheet? What it holds now would be lost.</source>
        <translation>Durch das Zählblatt ersetzen? Ihr jetziger Inhalt ginge verloren.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RestoreBox</name>
    <message>
        <source>The file &quot;%1&quot; in %2 is not whole: a save into it was interrupted.</source>
        <translation>Die Datei „%1“ in %2 ist nicht vollständig: ein Speichern in sie wurde unterbrochen.</translation>
    </message>
    <message>
        <source>it is no regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than any simulation file</source>
        <translation>sie ist größer als jede Simulationsdatei</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>sie gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>its group or permissions are not the file&apos;s</source>
        <translation>ihre Gruppe oder ihre Rechte sind nicht die der Datei</translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; beside it holds the file as it was before that save. Restore the file from the backup?</source>
        <translation>Die Sicherung „%1“ daneben enthält die Datei, wie sie vor diesem Speichern war. Die Datei aus der Sicherung wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Keep as it is</source>
        <translation>So lassen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; beside it is not the file&apos;s backup: %2. It is left as it is, and nothing is restored.</source>
        <translation>„%1“ daneben ist nicht die Sicherung der Datei: %2. Sie bleibt, wie sie ist, und nichts wird wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>SimulationWindow</name>
    <message>
        <source>Day chart</source>
        <translation>Tagesdiagramm</translation>
    </message>
    <message>
        <source>Cars and people in each hour of the day</source>
        <translation>Pkw und Fußgänger in jeder Stunde des Tages</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pause or play the day (Space)</source>
        <translation>Den Tag anhalten oder abspielen (Leertaste)</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Play the day from its start (R)</source>
        <translation>Den Tag von vorn abspielen (R)</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Half the speed, down to a quarter (-)</source>
        <translation>Halbe Geschwindigkeit, bis zu einem Viertel (-)</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Twice the speed, up to sixteen times (+)</source>
        <translation>Doppelte Geschwindigkeit, bis zum Sechzehnfachen (+)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the window (Escape)</source>
        <translation>Das Fenster schließen (Esc)</translation>
    </message>
    <message>
        <source>1 shape = 1 road user</source>
        <translation>1 Figur = 1 Verkehrsteilnehmer</translation>
    </message>
    <message>
        <source>1 shape = %1 road users</source>
        <translation>1 Figur = %1 Verkehrsteilnehmer</translation>
    </message>
    <message>
        <source>1 shape = 1 car</source>
        <translation>1 Figur = 1 Pkw</translation>
    </message>
    <message>
        <source>1 shape = %1 cars</source>
        <translation>1 Figur = %1 Pkw</translation>
    </message>
    <message>
        <source>1 shape = 1 person</source>
        <translation>1 Figur = 1 Fußgänger</translation>
    </message>
    <message>
        <source>1 shape = %1 people</source>
        <translation>1 Figur = %1 Fußgänger</translation>
    </message>
    <message>
        <source>Hour %1 of %2</source>
        <translation>Stunde %1 von %2</translation>
    </message>
    <message>
        <source>Cars in the day: %1</source>
        <translation>Pkw am Tag: %1</translation>
    </message>
    <message>
        <source>Cars so far: %1</source>
        <translation>Pkw bisher: %1</translation>
    </message>
    <message>
        <source>People in the day: %1</source>
        <translation>Fußgänger am Tag: %1</translation>
    </message>
    <message>
        <source>People so far: %1</source>
        <translation>Fußgänger bisher: %1</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>SiteReport</name>
    <message>
        <source>no count dates</source>
        <translation>keine Zähldaten</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <comment>the first and the last count date</comment>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Site: %1</source>
        <translation>Zählstelle: %1</translation>
    </message>
    <message>
        <source>Period: %1</source>
        <translation>Zeitraum: %1</translation>
    </message>
    <message>
        <source>Means</source>
        <translation>Mittelwerte</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>%1 a day</source>
        <comment>a series&apos; mean daily total: Cars a day</comment>
        <translation>%1 je Tag</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Alle Tage</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Werktage (Mo–Fr)</translation>
    </message>
    <message>
        <source>Weekend days</source>
        <translation>Wochenendtage</translation>
    </message>
    <message>
        <source>Peaks of the average day</source>
        <translation>Spitzen des mittleren Tages</translation>
    </message>
    <message>
        <source>Peaks of the average weekday</source>
        <translation>Spitzen des mittleren Werktages (Mo–Fr)</translation>
    </message>
    <message>
        <source>Morning</source>
        <translation>Vormittag</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <translation>Nachmittag</translation>
    </message>
    <message>
        <source>Average day</source>
        <translation>Mittlerer Tag</translation>
    </message>
    <message>
        <source>Average weekday</source>
        <translation>Mittlerer Werktag (Mo–Fr)</translation>
    </message>
    <message>
        <source>Average weekend day</source>
        <translation>Mittlerer Wochenendtag</translation>
    </message>
    <message>
        <source>hour %1 (%2)</source>
        <comment>a day&apos;s peak: its hour and count</comment>
        <translation>Stunde %1 (%2)</translation>
    </message>
    <message>
        <source>Count date</source>
        <translation>Zähldatum</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Peak of %1</source>
        <comment>the heading of a series&apos; peaks: Peak of cars</comment>
        <translation>Spitze %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Site report</source>
        <translation>Zählstellenbericht</translation>
    </message>
    <message>
        <source>%1, continued</source>
        <comment>the site&apos;s line atop a page its days go on to</comment>
        <translation>%1, Fortsetzung</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Gedruckt %1</translation>
    </message>
</context>
<context>
    <name>StreetView</name>
    <message>
        <source>Street</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Cars driving along the road and people walking over the crossing</source>
        <translation>Pkw fahren die Straße entlang, Fußgänger gehen über den Zebrastreifen</translation>
    </message>
</context>
<context>
    <name>StringGrid</name>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>WarningBox</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
</TS>
