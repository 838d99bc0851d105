<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Copy</name>
    <message>
        <source>Factor degrees of freedom</source>
        <translation>Степени свободы фактора</translation>
    </message>
    <message>
        <source>Residual degrees of freedom</source>
        <translation>Степени свободы остатка</translation>
    </message>
    <message>
        <source>Probability by chance</source>
        <translation>Вероятность случайного отношения</translation>
    </message>
</context>
<context>
    <name>Data</name>
    <message>
        <source>Undependent factor</source>
        <translation>Независимый фактор</translation>
    </message>
    <message>
        <source>Dependent factor</source>
        <translation>Зависимый фактор</translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>The file cannot be opened: %1.</source>
        <translation>Файл не удаётся открыть: %1.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Файл не удаётся прочитать: %1.</translation>
    </message>
    <message>
        <source>The input cannot be read: %1.</source>
        <translation>Ввод не удаётся прочитать: %1.</translation>
    </message>
    <message>
        <source>Line %1 has one cell; a data file needs two columns, separated by commas, semicolons or tabs.</source>
        <translation>В строке %1 одна ячейка; в файле данных нужны два столбца, разделённые запятыми, точками с запятой или табуляциями.</translation>
    </message>
    <message>
        <source>The file is not text: line %1 holds the control byte %2.</source>
        <translation>Файл не текстовый: в строке %1 стоит управляющий байт %2.</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text: line %1 holds the byte %2, which UTF-8 does not allow there. Save it as UTF-8.</source>
        <translation>Текст файла не в UTF-8: в строке %1 стоит байт %2, недопустимый там в UTF-8. Сохраните файл в UTF-8.</translation>
    </message>
    <message>
        <source>Line %1 has a line break inside cell %2; a value field holds one value a line.</source>
        <translation>В строке %1 внутри ячейки %2 есть перевод строки; в поле значений одно значение на строку.</translation>
    </message>
    <message>
        <source>Line %1: %2 (a line of column names holds no number).</source>
        <translation>Строка %1: %2 (в строке названий столбцов чисел нет).</translation>
    </message>
    <message>
        <source>The file is larger than 10 MB (%1 bytes); a data file of values is far smaller.</source>
        <translation>Файл больше 10 МБ (байт: %1); файл данных со значениями гораздо меньше.</translation>
    </message>
    <message>
        <source>The file is UTF-16 text; save it as UTF-8.</source>
        <translation>Текст файла в UTF-16; сохраните файл в UTF-8.</translation>
    </message>
    <message>
        <source>The file holds no values.</source>
        <translation>В файле нет значений.</translation>
    </message>
    <message>
        <source>Line %1 has a quote out of place: a quoted cell starts and ends with &quot; and doubles every &quot; inside.</source>
        <translation>В строке %1 кавычка стоит не на месте: ячейка в кавычках начинается и заканчивается знаком &quot; и удваивает каждый &quot; внутри.</translation>
    </message>
    <message>
        <source>Line %1 opens a quote that is never closed.</source>
        <translation>В строке %1 открыта кавычка, которая нигде не закрыта.</translation>
    </message>
    <message>
        <source>The file holds only the column names of line %1, no values.</source>
        <translation>В файле только названия столбцов из строки %1, значений нет.</translation>
    </message>
    <message>
        <source>The file is larger than 10 MB; a data file of values is far smaller.</source>
        <translation>Файл больше 10 МБ; файл данных со значениями гораздо меньше.</translation>
    </message>
    <message>
        <source>This is a folder, not a data file.</source>
        <translation>Это папка, а не файл данных.</translation>
    </message>
    <message>
        <source>This is not a regular file (a device, a pipe or a socket).</source>
        <translation>Это не обычный файл (а устройство, канал или сокет).</translation>
    </message>
    <message>
        <source>The file changed while it was being read; try again once it is saved.</source>
        <translation>Файл изменился во время чтения; попробуйте снова, когда он будет сохранён.</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>строка %1: </translation>
    </message>
    <message numerus="yes">
        <source>Line %1 has %n cell(s), but line %2 has %3; every line needs as many.</source>
        <translation>
            <numerusform>В строке %1 %n ячейка, а в строке %2 их %3; во всех строках ячеек должно быть поровну.</numerusform>
            <numerusform>В строке %1 %n ячейки, а в строке %2 их %3; во всех строках ячеек должно быть поровну.</numerusform>
            <numerusform>В строке %1 %n ячеек, а в строке %2 их %3; во всех строках ячеек должно быть поровну.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataIn</name>
    <message>
        <source>The first line, &quot;%1&quot; and &quot;%2&quot;, was taken as column names and left out.</source>
        <translation>Первая строка, «%1» и «%2», принята за названия столбцов и пропущена.</translation>
    </message>
    <message>
        <source>The pasted text holds only column names, &quot;%1&quot; and &quot;%2&quot;, and no values; the fields are left as they were.</source>
        <translation>Во вставленном тексте только названия столбцов, «%1» и «%2», и нет значений; поля остались как были.</translation>
    </message>
    <message>
        <source>There are %1 rows of values; the fields take at most %2, and GO analyses at most %3.</source>
        <translation>Строк со значениями: %1; поля вмещают не больше %2, а «Пуск !» анализирует не больше %3.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Недопустимая операция с плавающей точкой</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Деление на ноль при вычислениях с плавающей точкой</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Переполнение при вычислениях с плавающей точкой</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«%1» не является допустимым числом с плавающей точкой</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Undependent factor</source>
        <translation>Независимый фактор</translation>
    </message>
    <message>
        <source>Dependent factor</source>
        <translation>Зависимый фактор</translation>
    </message>
    <message>
        <source>Pairs</source>
        <translation>Пары</translation>
    </message>
    <message>
        <source>Group means</source>
        <translation>Средние по группам</translation>
    </message>
    <message>
        <source>95 % CI of the mean</source>
        <translation>95 % ДИ среднего</translation>
    </message>
    <message>
        <source>Interval bounds</source>
        <translation>Границы интервалов</translation>
    </message>
    <message>
        <source>Plot of the pairs, the interval bounds and the group means with their 95 % intervals</source>
        <translation>График пар, границ интервалов и средних по группам с их 95 % интервалами</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>More than 500 pair of values! Turn to creator of this programm, please.</source>
        <translation>Больше 500 пар значений! Обратитесь, пожалуйста, к создателю этой программы.</translation>
    </message>
    <message>
        <source>Number of independent values differ from Number of dependent values</source>
        <translation>Число значений независимого фактора отличается от числа значений зависимого фактора</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Monofactorial dispersional analysis</source>
        <translation>Однофакторный дисперсионный анализ</translation>
    </message>
    <message>
        <source>Precision warning: </source>
        <translation>Предупреждение о точности: </translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Number of groups</source>
        <translation>Число групп</translation>
    </message>
    <message>
        <source>it is a named pipe that nothing reads from</source>
        <translation>это именованный канал, из которого никто не читает</translation>
    </message>
    <message>
        <source>it was replaced by a file while it was being saved</source>
        <translation>его заменили файлом во время сохранения</translation>
    </message>
    <message>
        <source>what read from the pipe stopped before the end</source>
        <translation>чтение из канала прекратилось до конца</translation>
    </message>
    <message>
        <source>not all of it could be written; the disk may be full</source>
        <translation>записать удалось не всё; возможно, диск заполнен</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language code of the report</comment>
        <translation>ru</translation>
    </message>
    <message>
        <source>The report could not be saved to %1: %2</source>
        <translation>Не удалось сохранить отчёт в %1: %2</translation>
    </message>
    <message>
        <source>The data could not be saved to %1: %2</source>
        <translation>Не удалось сохранить данные в %1: %2</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Factor influence : </source>
        <translation>Влияние фактора : </translation>
    </message>
    <message>
        <source>Factor influence mistake : </source>
        <translation>Ошибка влияния фактора : </translation>
    </message>
    <message>
        <source>Casual influence : </source>
        <translation>Случайное влияние : </translation>
    </message>
    <message>
        <source>Relation of deviathes : </source>
        <translation>Отношение дисперсий : </translation>
    </message>
    <message>
        <source>SE of η²</source>
        <translation>ст. ошибка η²</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>there are fewer pairs (%1) than groups (%2)</source>
        <translation>пар (%1) меньше, чем групп (%2)</translation>
    </message>
    <message>
        <source>group %1 of %2, %3, holds no pair</source>
        <translation>группа %1 из %2, %3, не содержит ни одной пары</translation>
    </message>
    <message>
        <source>the sum of y or the width of the groups lies beyond the single range</source>
        <translation>сумма y или ширина групп выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>the total sum of squares lies beyond the single range</source>
        <translation>общая сумма квадратов выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>the sum of group %1 of %2 lies beyond the single range</source>
        <translation>сумма группы %1 из %2 выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>a sum of squares lies beyond the single range</source>
        <translation>сумма квадратов выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>a share or ratio of the sums of squares lies beyond the single range</source>
        <translation>доля или отношение сумм квадратов выходит за пределы одинарной точности</translation>
    </message>
    <message>
        <source>there are no pairs</source>
        <translation>нет ни одной пары</translation>
    </message>
    <message>
        <source>there is one pair only</source>
        <translation>есть только одна пара</translation>
    </message>
    <message>
        <source>all x are equal</source>
        <translation>все x равны</translation>
    </message>
    <message>
        <source>the scatter of y is lost in single precision</source>
        <translation>разброс y теряется в одинарной точности</translation>
    </message>
    <message>
        <source>y is constant</source>
        <translation>y не меняется</translation>
    </message>
    <message>
        <source>there are as many pairs as groups, so nothing varies within a group</source>
        <translation>пар столько же, сколько групп, и внутри групп ничего не меняется</translation>
    </message>
    <message>
        <source>y is constant within every group</source>
        <translation>y не меняется внутри каждой группы</translation>
    </message>
    <message>
        <source>a division by zero</source>
        <translation>деление на ноль</translation>
    </message>
    <message>
        <source>an invalid operation</source>
        <translation>недопустимая операция</translation>
    </message>
    <message>
        <source>the values as typed span more than %1 decimal places, or reach beyond 10^2400</source>
        <translation>введённые значения занимают больше %1 десятичных разрядов или выходят за 10^2400</translation>
    </message>
    <message>
        <source>The lines could not be checked against the values as typed: %1.</source>
        <translation>Строки не удалось сверить с введёнными значениями: %1.</translation>
    </message>
    <message>
        <source>Stored in single precision, the values give a result that the values as typed do not: %1.</source>
        <translation>В одинарной точности значения дают результат, которого не дают введённые значения: %1.</translation>
    </message>
    <message>
        <source>Stored in single precision, the values lost digits that change the result. From the values as typed: %1.</source>
        <translation>В одинарной точности значения потеряли цифры, которые меняют результат. По введённым значениям: %1.</translation>
    </message>
    <message>
        <source>The values as typed give: %1.</source>
        <translation>Введённые значения дают: %1.</translation>
    </message>
    <message>
        <source>A value lies beyond the single range (3.4e38).</source>
        <translation>Значение выходит за пределы одинарной точности (3.4e38).</translation>
    </message>
    <message>
        <source>the ratio lies beyond the range of the wide format</source>
        <translation>отношение выходит за пределы расширенного формата</translation>
    </message>
    <message>
        <source>the ratio is too large for its interval (a noncentrality above 1e8)</source>
        <translation>отношение слишком велико для интервала (параметр нецентральности больше 1e8)</translation>
    </message>
    <message>
        <source>every group holds one pair</source>
        <translation>в каждой группе по одной паре</translation>
    </message>
    <message>
        <source>the distances from the medians do not vary within any group</source>
        <translation>расстояния до медиан не меняются ни в одной группе</translation>
    </message>
    <message>
        <source>group %1 holds one pair</source>
        <translation>в группе %1 одна пара</translation>
    </message>
    <message>
        <source>y is constant within group %1</source>
        <translation>y не меняется внутри группы %1</translation>
    </message>
    <message>
        <source>all values of y are equal</source>
        <translation>все значения y равны</translation>
    </message>
    <message>
        <source>y spans more than 17 decimal places between its largest and smallest digits</source>
        <translation>между старшим и младшим разрядами y больше 17 десятичных знаков</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>The GIF picture format is not available</source>
        <translation>Формат изображений GIF недоступен</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About BRENVALE</source>
        <translation>О программе BRENVALE</translation>
    </message>
    <message>
        <source>Brenvale - monofactorial dispersion calculation </source>
        <translation>Brenvale — однофакторный дисперсионный анализ </translation>
    </message>
    <message>
        <source>Copyright © the Brenvale authors</source>
        <translation>© Авторы Brenvale</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>V. %1</source>
        <translation>Версия %1</translation>
    </message>
</context>
<context>
    <name>TDetailsWindow</name>
    <message>
        <source>Details of the last run</source>
        <translation>Подробности последнего расчёта</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Result lines</source>
        <translation>Строки результата</translation>
    </message>
    <message>
        <source>Analysis of variance</source>
        <translation>Дисперсионный анализ</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>&amp;Result lines</source>
        <translation>С&amp;троки результата</translation>
    </message>
    <message>
        <source>&amp;Analysis of variance</source>
        <translation>&amp;Дисперсионный анализ</translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation>&amp;Группы</translation>
    </message>
    <message>
        <source>The last GO was refused: %1</source>
        <translation>Последний расчёт отклонён: %1</translation>
    </message>
    <message>
        <source>The last GO failed: %1</source>
        <translation>Последний расчёт не удался: %1</translation>
    </message>
    <message>
        <source>Shown: the last successful run.</source>
        <translation>Показан последний удачный расчёт.</translation>
    </message>
    <message numerus="yes">
        <source>%n pairs in %1 groups</source>
        <translation>
            <numerusform>%n пара в %1 группах</numerusform>
            <numerusform>%n пары в %1 группах</numerusform>
            <numerusform>%n пар в %1 группах</numerusform>
        </translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Анализ</translation>
    </message>
    <message>
        <source>Tests and comparisons</source>
        <translation>Критерии и сравнения</translation>
    </message>
    <message>
        <source>Effect sizes</source>
        <translation>Размеры эффекта</translation>
    </message>
    <message>
        <source>Tests: Levene, Welch, Kruskal–Wallis</source>
        <translation>Критерии: Ливиня, Уэлча, Краскела — Уоллиса</translation>
    </message>
    <message>
        <source>Tukey&apos;s comparisons of every pair of groups</source>
        <translation>Сравнения Тьюки для всех пар групп</translation>
    </message>
    <message>
        <source>&amp;Effect sizes</source>
        <translation>&amp;Размеры эффекта</translation>
    </message>
    <message>
        <source>Tests: Levene, &amp;Welch, Kruskal–Wallis</source>
        <translation>Критерии: Ливиня, &amp;Уэлча, Краскела — Уоллиса</translation>
    </message>
    <message>
        <source>Tu&amp;key&apos;s comparisons of every pair of groups</source>
        <translation>&amp;Сравнения Тьюки для всех пар групп</translation>
    </message>
    <message>
        <source>Anal&amp;ysis</source>
        <translation>А&amp;нализ</translation>
    </message>
    <message>
        <source>&amp;Tests and comparisons</source>
        <translation>&amp;Критерии и сравнения</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Monofactorial dispersional analysis</source>
        <translation>Однофакторный дисперсионный анализ</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>Ctrl+D shows the details of the last run, Ctrl+Shift+C copies its results</source>
        <translation>Ctrl+D показывает подробности последнего расчёта, Ctrl+Shift+C копирует его результаты</translation>
    </message>
    <message>
        <source>Number of groups</source>
        <translation>Число групп</translation>
    </message>
    <message>
        <source>Undependent factor</source>
        <translation>Независимый фактор</translation>
    </message>
    <message>
        <source>Dependent factor</source>
        <translation>Зависимый фактор</translation>
    </message>
    <message>
        <source>Precision warning</source>
        <translation>Предупреждение о точности</translation>
    </message>
    <message>
        <source>Single precision changed a line: see the details</source>
        <translation>Точность изменила строку: см. подробности</translation>
    </message>
    <message>
        <source>GO !</source>
        <translation>Пуск !</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>F(%1, %2) = %3%4
Degrees of freedom %1 and %2; p is the probability of a ratio at least this large by chance</source>
        <translation>F(%1, %2) = %3%4
Степени свободы %1 и %2; p — вероятность случайно получить отношение не меньше этого</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Показать подробности</translation>
    </message>
    <message>
        <source>Show details (Ctrl+D)</source>
        <translation>Показать подробности (Ctrl+D)</translation>
    </message>
    <message>
        <source>Only a data file on this computer can be opened.</source>
        <translation>Открыть можно только файл данных на этом компьютере.</translation>
    </message>
    <message>
        <source>Drop one data file at a time.</source>
        <translation>Перетаскивайте файлы данных по одному.</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot;</source>
        <translation>Столбец «%1»</translation>
    </message>
    <message>
        <source>Open data…</source>
        <translation>Открыть данные…</translation>
    </message>
    <message>
        <source>Open data</source>
        <translation>Открытие данных</translation>
    </message>
    <message>
        <source>Data files (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>Файлы данных (*.csv *.tsv *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>Недавние файлы</translation>
    </message>
    <message>
        <source>Clear recent</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>%1 no longer exists and was taken off the recent files.</source>
        <translation>Файла %1 больше нет; он убран из недавних файлов.</translation>
    </message>
</context>
<context>
    <name>TRunActions</name>
    <message>
        <source>Copy results</source>
        <translation>Копировать результаты</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>Сохранить отчёт…</translation>
    </message>
    <message>
        <source>Save data…</source>
        <translation>Сохранить данные…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Сохранение отчёта</translation>
    </message>
    <message>
        <source>Save data</source>
        <translation>Сохранение данных</translation>
    </message>
    <message>
        <source>Brenvale report</source>
        <translation>Отчёт Brenvale</translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation>Не удалось напечатать отчёт.</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Result lines</source>
        <translation>Строки результата</translation>
    </message>
    <message>
        <source>Shown</source>
        <translation>Показано</translation>
    </message>
    <message>
        <source>As typed</source>
        <translation>По введённым</translation>
    </message>
    <message>
        <source>Analysis of variance</source>
        <translation>Дисперсионный анализ</translation>
    </message>
    <message>
        <source>Sum of squares</source>
        <translation>Сумма квадратов</translation>
    </message>
    <message>
        <source>Degrees of freedom</source>
        <translation>Степени свободы</translation>
    </message>
    <message>
        <source>Mean square</source>
        <translation>Средний квадрат</translation>
    </message>
    <message>
        <source>Between groups</source>
        <translation>Межгрупповая</translation>
    </message>
    <message>
        <source>Within groups</source>
        <translation>Внутригрупповая</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Общая</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Стандартное отклонение</translation>
    </message>
    <message>
        <source>Effect sizes</source>
        <translation>Размеры эффекта</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>95 % CI lower</source>
        <translation>Нижняя граница 95 % ДИ</translation>
    </message>
    <message>
        <source>95 % CI upper</source>
        <translation>Верхняя граница 95 % ДИ</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Критерии</translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Levene (median)</source>
        <translation>Ливиня (по медианам)</translation>
    </message>
    <message>
        <source>Tukey&apos;s HSD</source>
        <translation>Критерий Тьюки (HSD)</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Разность</translation>
    </message>
    <message>
        <source>p (adjusted)</source>
        <translation>p (с поправкой)</translation>
    </message>
    <message>
        <source>95 % intervals of the means</source>
        <translation>95 % интервалы средних</translation>
    </message>
    <message>
        <source>Welch</source>
        <translation>Уэлча</translation>
    </message>
    <message>
        <source>Kruskal–Wallis</source>
        <translation>Краскела — Уоллиса</translation>
    </message>
</context>
</TS>
