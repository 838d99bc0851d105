<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Copy</name>
    <message>
        <source>Factor degrees of freedom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Residual degrees of freedom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probability by chance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Data</name>
    <message>
        <source>Undependent factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependent factor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>The file cannot be opened: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 has one cell; a data file needs two columns, separated by commas, semicolons or tabs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not text: line %1 holds the control byte %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not UTF-8 text: line %1 holds the byte %2, which UTF-8 does not allow there. Save it as UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 has a line break inside cell %2; a value field holds one value a line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2 (a line of column names holds no number).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than 10 MB (%1 bytes); a data file of values is far smaller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is UTF-16 text; save it as UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds no values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 has a quote out of place: a quoted cell starts and ends with &quot; and doubles every &quot; inside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 opens a quote that is never closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds only the column names of line %1, no values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than 10 MB; a data file of values is far smaller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a folder, not a data file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a regular file (a device, a pipe or a socket).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed while it was being read; try again once it is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataIn</name>
    <message>
        <source>The first line, &quot;%1&quot; and &quot;%2&quot;, was taken as column names and left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pasted text holds only column names, &quot;%1&quot; and &quot;%2&quot;, and no values; the fields are left as they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are %1 rows of values; the fields take at most %2, and GO analyses at most %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Invalid floating point operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Undependent factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependent factor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>More than 500 pair of values! Turn to creator of this programm, please.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of independent values differ from Number of dependent values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Monofactorial dispersional analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision warning: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a named pipe that nothing reads from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was replaced by a file while it was being saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what read from the pipe stopped before the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not all of it could be written; the disk may be full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language code of the report</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot of the pairs, the interval bounds and the group means</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Factor influence : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factor influence mistake : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Casual influence : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relation of deviathes : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SE of η²</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>there are fewer pairs (%1) than groups (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group %1 of %2, %3, holds no pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sum of y or the width of the groups lies beyond the single range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the total sum of squares lies beyond the single range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sum of group %1 of %2 lies beyond the single range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a sum of squares lies beyond the single range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a share or ratio of the sums of squares lies beyond the single range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there are no pairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is one pair only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all x are equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scatter of y is lost in single precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y is constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there are as many pairs as groups, so nothing varies within a group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y is constant within every group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a division by zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an invalid operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the values as typed span more than %1 decimal places, or reach beyond 10^2400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lines could not be checked against the values as typed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored in single precision, the values give a result that the values as typed do not: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored in single precision, the values lost digits that change the result. From the values as typed: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The values as typed give: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A value lies beyond the single range (3.4e38).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the ratio lies beyond the range of the wide format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the ratio is too large for its interval (a noncentrality above 1e8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every group holds one pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the distances from the medians do not vary within any group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group %1 holds one pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y is constant within group %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all values of y are equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y spans more than 17 decimal places between its largest and smallest digits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>The GIF picture format is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About BRENVALE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brenvale - monofactorial dispersion calculation </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © the Brenvale authors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDetailsWindow</name>
    <message>
        <source>Details of the last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis of variance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Result lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Analysis of variance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last GO was refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last GO failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown: the last successful run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n pairs in %1 groups</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Monofactorial dispersional analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D shows the details of the last run, Ctrl+Shift+C copies its results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undependent factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dependent factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single precision changed a line: see the details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GO !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F(%1, %2) = %3%4
Degrees of freedom %1 and %2; p is the probability of a ratio at least this large by chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show details (Ctrl+D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a data file on this computer can be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop one data file at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data files (*.csv *.tsv *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPlotView</name>
    <message>
        <source>Plot of the pairs, the interval bounds and the group means</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRunActions</name>
    <message>
        <source>Copy results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brenvale report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Result lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis of variance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum of squares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees of freedom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Within groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95 % CI lower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95 % CI upper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levene (median)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tukey&apos;s HSD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p (adjusted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95 % intervals of the means</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
