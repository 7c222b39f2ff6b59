<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name></name>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="161"/>
        <source>Denní přehled dodacích listů:  </source>
        <translation>Daily overview of delivery notes:  </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="161"/>
        <source> IČ:</source>
        <translation> Company ID:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="167"/>
        <location filename="../sales/document_list_print.cpp" line="161"/>
        <source>od </source>
        <translation>od </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="167"/>
        <location filename="../sales/document_list_print.cpp" line="161"/>
        <source> do </source>
        <translation> do </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="177"/>
        <location filename="../sales/document_list_print.cpp" line="178"/>
        <source>doklad</source>
        <translation>document</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="178"/>
        <source>plátce / zvíře</source>
        <translation>payer / animal</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="179"/>
        <location filename="../sales/delivery_note_overviews.cpp" line="279"/>
        <location filename="../sales/delivery_note_prints.cpp" line="246"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="195"/>
        <location filename="../sales/document_list_print.cpp" line="222"/>
        <source>Celkem za den:</source>
        <translation>Total for the day:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="202"/>
        <location filename="../sales/delivery_note_prints.cpp" line="290"/>
        <location filename="../sales/document_list_print.cpp" line="234"/>
        <source>Celkem:</source>
        <translation>Celkem:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="270"/>
        <source>Dodací listy k platebnímu výměru:  </source>
        <translation>Delivery notes of the payment assessment:  </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="271"/>
        <source>Dodací listy k faktuře:  </source>
        <translation>Delivery notes of the invoice:  </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="278"/>
        <source>léky</source>
        <translation>drugs</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="278"/>
        <source>úkony</source>
        <translation>services</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="278"/>
        <source>ostatní</source>
        <translation>other</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="278"/>
        <source>cestovné</source>
        <translation>travel</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="279"/>
        <location filename="../sales/delivery_note_prints.cpp" line="243"/>
        <source>celkem s DPH</source>
        <translation>total incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="279"/>
        <source>částka DPH</source>
        <translation>VAT amount</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="283"/>
        <location filename="../sales/item_breakdown.cpp" line="130"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="284"/>
        <source>dodací list</source>
        <translation>delivery note</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="302"/>
        <source>Stáj celkem:</source>
        <translation>Stable total:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="309"/>
        <source>Faktura celkem:</source>
        <translation>Invoice total:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="205"/>
        <source>Dodací list za veterinární ošetření z </source>
        <translation>Dodací list za veterinární ošetření z </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="209"/>
        <source>číslo:</source>
        <translation>číslo:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="213"/>
        <source>Dodavatel</source>
        <translation>Dodavatel</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="218"/>
        <source>IČ:</source>
        <translation>IČ:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="219"/>
        <source>Tel:</source>
        <translation>Tel:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="220"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="221"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="222"/>
        <source>Ord.doba:</source>
        <translation>Ord.doba:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="224"/>
        <source>Odběratel</source>
        <translation>Odběratel</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="237"/>
        <location filename="../sales/item_breakdown.cpp" line="130"/>
        <source>počet</source>
        <translation>quantity</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="238"/>
        <location filename="../sales/item_breakdown.cpp" line="130"/>
        <source>cena/jedn.</source>
        <translation>cena/jedn.</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="240"/>
        <location filename="../sales/item_breakdown.cpp" line="131"/>
        <source>bez DPH</source>
        <translation>excl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="241"/>
        <location filename="../sales/item_breakdown.cpp" line="131"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="243"/>
        <location filename="../sales/item_breakdown.cpp" line="131"/>
        <source>celk.s DPH</source>
        <translation>celk.s DPH</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="249"/>
        <location filename="../sales/item_breakdown.cpp" line="131"/>
        <source>zvíře chovu</source>
        <translation>zvíře chovu</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="279"/>
        <source>Doklad vystavil: </source>
        <translation>Doklad vystavil: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="282"/>
        <source>Celkem bez DPH:</source>
        <translation>Celkem bez DPH:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="286"/>
        <source>Celkem s DPH:</source>
        <translation>Celkem s DPH:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="297"/>
        <source>Pozn.: všechny cenové položky jsou kalkulovány v </source>
        <translation>Pozn.: všechny cenové položky jsou kalkulovány v </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="297"/>
        <location filename="../sales/document_list_print.cpp" line="175"/>
        <source>Kč</source>
        <translation>CZK</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="302"/>
        <source>Osvobozeno od DPH §35a Zák.č.588/1992</source>
        <translation>Osvobozeno od DPH §35a Zák.č.588/1992</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="303"/>
        <source>Poskytovatel služeb neni plátce DPH</source>
        <translation>Poskytovatel služeb neni plátce DPH</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="311"/>
        <source>Ošetřující lékař: </source>
        <translation>Attending vet: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="22"/>
        <source>Seznam vystavených dodacích listů za období </source>
        <translation>List of issued delivery notes for the period </translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="23"/>
        <source> až </source>
        <translation> to </translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="31"/>
        <source>Dod. list</source>
        <translation>Del. note</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="33"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="37"/>
        <source>Plátce</source>
        <translation>Payer</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="41"/>
        <source>Pacient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="44"/>
        <source>Doklad</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="46"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="158"/>
        <source>Seznam vystavených dokladů </source>
        <translation>List of issued documents </translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="167"/>
        <source>záloha</source>
        <translation>advance</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="167"/>
        <source>základ</source>
        <translation>base</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="167"/>
        <source>DPH</source>
        <translation>VAT</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="167"/>
        <source>k úhradě</source>
        <translation>to pay</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="168"/>
        <source>úhrada</source>
        <translation>payment</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="179"/>
        <source>typ</source>
        <translation>type</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="180"/>
        <source>přijato od</source>
        <translation>received from</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="181"/>
        <source>pacient/účel platby</source>
        <translation>patient/purpose of payment</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="184"/>
        <source>měna</source>
        <translation>currency</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="185"/>
        <source>vystaveno</source>
        <translation>issued</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="186"/>
        <source>splatnost</source>
        <translation>due</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="187"/>
        <source>zdaň.pl.</source>
        <translation>tax. supply</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="188"/>
        <source>forma</source>
        <translation>form</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="211"/>
        <source>zvire:</source>
        <translation>animal:</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="214"/>
        <source>vystavil:</source>
        <translation>issued by:</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="233"/>
        <source>REKAPITULACE:</source>
        <translation>RECAPITULATION:</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="241"/>
        <source>typ dokladu: F=faktura, S=stvrzenka, P=prodejka</source>
        <translation>document type: F=invoice, S=receipt, P=sales slip</translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="22"/>
        <source>Farma: </source>
        <translation>Farm: </translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="22"/>
        <source>  Stáj: </source>
        <translation>  Stable: </translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="23"/>
        <source>Pacient: </source>
        <translation>Patient: </translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="29"/>
        <source>, RFID: </source>
        <translation>, RFID: </translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="123"/>
        <source>Rozpis položek faktury na jednotlivá zvířata</source>
        <translation>Breakdown of the invoice&apos;s items by animal</translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="125"/>
        <source>Číslo faktury:</source>
        <translation>Invoice number:</translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="130"/>
        <source>položka</source>
        <translation>item</translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="160"/>
        <source>Celkem   bez DPH:</source>
        <translation>Total   excl. VAT:</translation>
    </message>
    <message>
        <location filename="../sales/item_breakdown.cpp" line="164"/>
        <source>s DPH:</source>
        <translation>incl. VAT:</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="50"/>
        <source>Přehled odpisů ze skladových karet</source>
        <translation>Overview of write-offs from stock cards</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="55"/>
        <source>datum odpisu</source>
        <translation>write-off date</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="61"/>
        <source>název položky</source>
        <translation>item name</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="62"/>
        <source>cena nákup</source>
        <translation>purchase price</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="64"/>
        <source>cena prodej</source>
        <translation>selling price</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="66"/>
        <source>odpis</source>
        <translation>write-off</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="67"/>
        <source>ze stavu</source>
        <translation>previous level</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="68"/>
        <source>důvod odpisu</source>
        <translation>write-off reason</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="69"/>
        <source>expirace</source>
        <translation>expiry</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="71"/>
        <source>dodavatel</source>
        <translation>supplier</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="72"/>
        <source>skl.karta</source>
        <translation>stock card</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="74"/>
        <source>sklad</source>
        <translation>stock</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="76"/>
        <source>odepsal</source>
        <translation>written off by</translation>
    </message>
</context>
<context>
    <name>CaseLabRequestsPage</name>
    <message>
        <source>Vydané žádanky k případu</source>
        <translation type="vanished">Lab requests issued for the case</translation>
    </message>
    <message>
        <source>datum</source>
        <translation type="vanished">date</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="224"/>
        <source>Text žádanky</source>
        <translation>Request text</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="225"/>
        <source>Laboratoř:</source>
        <translation>Laboratory:</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="227"/>
        <source>Číslo žádanky:</source>
        <translation>Request number:</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="68"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="229"/>
        <source>Nová žádanka</source>
        <translation>New request</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="75"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="230"/>
        <source>Oprava</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="82"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="231"/>
        <source>Smazat</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="89"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="232"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="96"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="233"/>
        <source>tisk s razítkem</source>
        <translation>print with stamp</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="114"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="234"/>
        <source>Biochemie</source>
        <translation>Biochemistry</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="121"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="235"/>
        <source>Klasická SVÚ</source>
        <translation>Classic SVÚ</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="128"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="236"/>
        <source>Objednávka</source>
        <translation>Order</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="135"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="237"/>
        <source>CKL - JOP</source>
        <translation>CKL - JOP</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="142"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="238"/>
        <source>Antirabické protilátky</source>
        <translation>Rabies antibodies</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="149"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="240"/>
        <source>objednávka vyšetření v systému DICOM</source>
        <translation>order an examination in the DICOM system</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="152"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="242"/>
        <source>JIVEX</source>
        <translation>JIVEX</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="159"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="244"/>
        <source>zobrazí seznam RTG pacienta k případu</source>
        <translation>shows the patient&apos;s X-ray list for the case</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="162"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="246"/>
        <source>Seznam RTG</source>
        <translation>X-ray list</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="169"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="248"/>
        <source>objednávka vyšetření RTG v systému Agfa</source>
        <translation>order an X-ray examination in the Agfa system</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="172"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="250"/>
        <source>Agfa</source>
        <translation>Agfa</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="188"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="251"/>
        <source>U nové žádanky vkládat:</source>
        <translation>For a new request insert:</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="194"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="252"/>
        <source>aktuální datum a čas</source>
        <translation>current date and time</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.ui" line="201"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_requests_page.h" line="253"/>
        <source>datum a čas návštěvy</source>
        <translation>date and time of the visit</translation>
    </message>
</context>
<context>
    <name>CaseLabResultsPage</name>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="110"/>
        <source>Seznam dosav. vyšetření k případu</source>
        <translation>List of previous examinations for the case</translation>
    </message>
    <message>
        <source>Datum </source>
        <translation type="vanished">Date </translation>
    </message>
    <message>
        <source>Nazev </source>
        <translation type="vanished">Name </translation>
    </message>
    <message>
        <source>TYP</source>
        <translation type="vanished">TYPE</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="111"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="113"/>
        <source>přidat výsledek</source>
        <translation>add result</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="115"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="117"/>
        <source>opravit název výsledku</source>
        <translation>edit result name</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="119"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="121"/>
        <source>vyjmout výsledek</source>
        <translation>remove result</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="55"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="123"/>
        <source>Statistiky</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="125"/>
        <source>zobrazí statistiky výsledků</source>
        <translation>shows result statistics</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="65"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="127"/>
        <source>VetTest</source>
        <translation>VetTest</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="68"/>
        <location filename="../casecard/case_lab_results_panel.ui" line="78"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="129"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="133"/>
        <source>zobrazí seznam výsledků</source>
        <translation>shows the list of results</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.ui" line="75"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_lab_results_panel.h" line="131"/>
        <source>Exigo</source>
        <translation>Exigo</translation>
    </message>
</context>
<context>
    <name>ConnectionLog</name>
    <message>
        <location filename="../core/db/connection_log.cpp" line="52"/>
        <source>Uživatel </source>
        <translation>User </translation>
    </message>
    <message>
        <location filename="../core/db/connection_log.cpp" line="53"/>
        <source> je již připojen na klientovi </source>
        <translation> is already connected on client </translation>
    </message>
    <message>
        <location filename="../core/db/connection_log.cpp" line="55"/>
        <source>Každý uživatel smí být připojen jen jednou.</source>
        <translation>Each user may be connected only once.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Soubor nápovědy %1 nelze otevřít.</source>
        <translation type="vanished">The help file %1 cannot be opened.</translation>
    </message>
    <message>
        <location filename="../core/base/help.cpp" line="23"/>
        <source>Nápovědu nelze otevřít: chybí soubor %1.</source>
        <translation>The help cannot be opened: the file %1 is missing.</translation>
    </message>
    <message>
        <location filename="../core/base/help.cpp" line="32"/>
        <source>Nápovědu nelze otevřít ze souboru %1: %2</source>
        <translation>The help cannot be opened from the file %1: %2</translation>
    </message>
</context>
<context>
    <name>MedicalReportsPage</name>
    <message>
        <source>Vydané zprávy k případu</source>
        <translation type="vanished">Reports issued for the case</translation>
    </message>
    <message>
        <source>datum</source>
        <translation type="vanished">date</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="258"/>
        <source>Nová zpráva</source>
        <translation>New report</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="259"/>
        <source>Oprava</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="260"/>
        <source>Smazat</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="261"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="262"/>
        <source>tisk s razítkem</source>
        <translation>print with stamp</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="66"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="263"/>
        <source>Uživatelské formuláře:</source>
        <translation>User forms:</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="182"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="279"/>
        <source>Protokol</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="185"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="281"/>
        <source>protokol o pokousání</source>
        <translation>bite incident report</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="192"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="283"/>
        <source>DKK</source>
        <translation>DKK</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="199"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="284"/>
        <source>DKL</source>
        <translation>DKL</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="206"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="285"/>
        <source>OCD</source>
        <translation>OCD</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="213"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="286"/>
        <source>Revers</source>
        <translation>Waiver</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="220"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="287"/>
        <source>Eutanasie</source>
        <translation>Euthanasia</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="227"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="288"/>
        <source>Úhyn</source>
        <translation>Death</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.ui" line="234"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_medical_reports_page.h" line="289"/>
        <source>Osvědčení</source>
        <translation>Certificate</translation>
    </message>
</context>
<context>
    <name>PracticeSettings</name>
    <message>
        <location filename="../core/settings/practice_settings.cpp" line="118"/>
        <source>Poškozený konfigurační soubor</source>
        <translation>Damaged configuration file</translation>
    </message>
    <message>
        <location filename="../core/settings/practice_settings.cpp" line="120"/>
        <source>Aplikace bude ukončena.</source>
        <translation>The application will be closed.</translation>
    </message>
</context>
<context>
    <name>QFile</name>
    <message>
        <location filename="../core/settings/credentials.cpp" line="30"/>
        <source>není to soubor</source>
        <translation>it is not a file</translation>
    </message>
    <message>
        <location filename="../core/settings/credentials.cpp" line="33"/>
        <source>chybí právo jej číst</source>
        <translation>you lack the right to read it</translation>
    </message>
    <message>
        <location filename="../core/settings/credentials.cpp" line="36"/>
        <source>čtení selhalo</source>
        <translation>reading it failed</translation>
    </message>
    <message>
        <location filename="../core/settings/credentials.cpp" line="38"/>
        <source>obsahuje nulové bajty, není to textový soubor</source>
        <translation>it contains zero bytes, it is not a text file</translation>
    </message>
    <message>
        <location filename="../core/settings/credentials.cpp" line="44"/>
        <source>na řádku %1 chybí &apos;]&apos; za názvem oddílu</source>
        <translation>the &apos;]&apos; after the section name is missing on line %1</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <location filename="../core/grid/numeric_edit.cpp" line="251"/>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <location filename="../core/grid/numeric_edit.cpp" line="253"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../core/grid/numeric_edit.cpp" line="255"/>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <location filename="../core/grid/numeric_edit.cpp" line="259"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../core/grid/numeric_edit.cpp" line="262"/>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>SalesSlipReport</name>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="33"/>
        <source>Přijato v hotovosti:</source>
        <translation>Received in cash:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="33"/>
        <source>Uhrazeno:</source>
        <translation>Paid:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="38"/>
        <source>Forma úhrady:</source>
        <translation>Payment form:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="43"/>
        <source>Datum vystavení:</source>
        <translation>Date of issue:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="48"/>
        <source>Datum přijetí platby:</source>
        <translation>Date of payment:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="54"/>
        <source>Datum uskutečnění zdanitelného plnění:</source>
        <translation>Date of taxable supply:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="60"/>
        <source>Doklad vystavil: </source>
        <translation>Doklad vystavil: </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="64"/>
        <source>Pozn.: všechny cenové položky jsou kalkulovány v </source>
        <translation>Pozn.: všechny cenové položky jsou kalkulovány v </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="77"/>
        <source>Prodejka (daňový doklad)</source>
        <translation>Sales slip (tax document)</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="78"/>
        <source>číslo:</source>
        <translation>číslo:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="82"/>
        <source>Veterinární zařízení</source>
        <translation>Veterinární zařízení</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="92"/>
        <source>IČ:</source>
        <translation>IČ:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="93"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="94"/>
        <source>Tel:</source>
        <translation>Tel:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="95"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="96"/>
        <source>Ord.doba:</source>
        <translation>Ord.doba:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="97"/>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="98"/>
        <source>www:</source>
        <translation>www:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="107"/>
        <source>Plátce</source>
        <translation>Payer</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="118"/>
        <source>Pacient: </source>
        <translation>Patient: </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="151"/>
        <source>Doklad byl uhrazen v měně Euro kursovým přepočtem </source>
        <translation>The document was paid in euros at the exchange rate of </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="152"/>
        <source>Doklad bude uhrazen v měně Euro kursovým přepočtem </source>
        <translation>The document will be paid in euros at the exchange rate of </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="153"/>
        <source> Kč/1 Euro.</source>
        <translation> CZK/1 euro.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="166"/>
        <source>Strana:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TBackupFile</name>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="202"/>
        <source>Cannot read file</source>
        <translation>Cannot read file</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="204"/>
        <source>Overwriting file failed</source>
        <translation>Overwriting file failed</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="206"/>
        <source>Cannot read archive</source>
        <translation>Cannot read archive</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="208"/>
        <source>Cannot write to archive</source>
        <translation>Cannot write to archive</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="210"/>
        <source>Invalid archive type</source>
        <translation>Invalid archive type</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="212"/>
        <source>Compression error</source>
        <translation>Compression error</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="214"/>
        <source>Cannot create temporary file to save the file IDs</source>
        <translation>Cannot create temporary file to save the file IDs</translation>
    </message>
    <message>
        <location filename="../core/backup/backup_file.cpp" line="285"/>
        <source>Please insert disk %1 and click OK to continue.</source>
        <translation>Please insert disk %1 and click OK to continue.</translation>
    </message>
</context>
<context>
    <name>TfBox</name>
    <message>
        <location filename="../core/dialogs/text_box_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_text_box_dialog.h" line="84"/>
        <source>Změna uživatele</source>
        <translation>Change user</translation>
    </message>
    <message>
        <location filename="../core/dialogs/text_box_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_text_box_dialog.h" line="85"/>
        <source>Zadejte heslo uživatele:</source>
        <translation>Enter the user&apos;s password:</translation>
    </message>
    <message>
        <location filename="../core/dialogs/text_box_dialog.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_text_box_dialog.h" line="86"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/text_box_dialog.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_text_box_dialog.h" line="87"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfPocet</name>
    <message>
        <location filename="../core/dialogs/count_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_dialog.h" line="84"/>
        <source>Zadejte počet</source>
        <translation>Enter the quantity</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_dialog.ui" line="27"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_dialog.h" line="85"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_dialog.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_dialog.h" line="86"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_dialog.cpp" line="65"/>
        <source>zadejte počet:</source>
        <translation>enter the quantity:</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_dialog.cpp" line="66"/>
        <source>stav na skl. kartě: </source>
        <translation>stock card level: </translation>
    </message>
</context>
<context>
    <name>TfPocet2</name>
    <message>
        <location filename="../core/dialogs/value_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_dialog.h" line="145"/>
        <source>Zadejte počet</source>
        <translation>Enter the quantity</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_dialog.ui" line="65"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_dialog.h" line="147"/>
        <source>rok</source>
        <translation>year</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_dialog.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_dialog.h" line="146"/>
        <source>měsíc</source>
        <translation>month</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_dialog.ui" line="93"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_dialog.h" line="148"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_dialog.ui" line="106"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_dialog.h" line="149"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_dialog.cpp" line="193"/>
        <source>&amp;AMBULATNÍ</source>
        <translation>&amp;OUTPATIENT</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_dialog.cpp" line="194"/>
        <source>&amp;HOSPITALIZACE</source>
        <translation>&amp;HOSPITALISATION</translation>
    </message>
</context>
<context>
    <name>Tfmain</name>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="16"/>
        <source>vytvoření nebo inicializace skladové karty</source>
        <translation>creation or initialisation of a stock card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="17"/>
        <source>dodávka na sklad z diskety</source>
        <translation>stock delivery from a diskette</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="18"/>
        <source>dodávka na sklad ze seznamu skl. karet</source>
        <translation>stock delivery from the list of stock cards</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="19"/>
        <source>oprava na skladové kartě</source>
        <translation>correction on the stock card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="20"/>
        <source>zrušení skladové karty</source>
        <translation>deletion of the stock card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="21"/>
        <source>zrušení zaúčtování prodejky</source>
        <translation>cancellation of a sales slip&apos;s billing</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="22"/>
        <source>zrušení karty případu</source>
        <translation>deletion of the case card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="23"/>
        <source>zrušení návštevy</source>
        <translation>deletion of the visit</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="24"/>
        <source>oprava nebo zrušení léku na kartě případu</source>
        <translation>correction or deletion of a drug on the case card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="25"/>
        <source>oprava nebo zrušení pzt na kartě případu</source>
        <translation>correction or deletion of material on the case card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="26"/>
        <source>účtování na prodejku</source>
        <translation>billing on a sales slip</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="27"/>
        <source>účtování ze skladu v rámci návštevy na kartu případu</source>
        <translation>billing from stock to the case card within a visit</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="28"/>
        <source>účtování v rámci očkování</source>
        <translation>billing within a vaccination</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="29"/>
        <source>účtování v rámci hromadného zaúčtování</source>
        <translation>billing within bulk billing</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="30"/>
        <source>odpis na skladové kartě</source>
        <translation>write-off on the stock card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="31"/>
        <source>vrácení odpisu na skladovou kartu</source>
        <translation>write-off returned to the stock card</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="32"/>
        <source>převod na jiný sklad</source>
        <translation>transfer to another stock</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="33"/>
        <source>převod z jiného skladu</source>
        <translation>transfer from another stock</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="34"/>
        <source>zrušení dodávky na sklad</source>
        <translation>cancellation of a stock delivery</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="35"/>
        <source>převod na/z externího skladu</source>
        <translation>transfer to/from an external stock</translation>
    </message>
    <message>
        <location filename="../core/routines/stock_movements.cpp" line="36"/>
        <source>oprava dodávky na sklad</source>
        <translation>correction of a stock delivery</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="25"/>
        <source>Aktualni sklad:   0</source>
        <translation>Current stock:  0</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="25"/>
        <source>Aktualni sklad:   1</source>
        <translation>Current stock:  1</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="26"/>
        <source>Aktualni sklad:   2</source>
        <translation>Current stock:  2</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="26"/>
        <source>Aktualni sklad:   3</source>
        <translation>Current stock:  3</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="27"/>
        <source>Aktualni sklad:   P</source>
        <translation>Current stock:  P</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="29"/>
        <source>Aktuální sklad:   0</source>
        <translation>Current stock:  0</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="29"/>
        <source>Aktuální sklad:   1</source>
        <translation>Current stock:  1</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="30"/>
        <source>Aktuální sklad:   2</source>
        <translation>Current stock:  2</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="30"/>
        <source>Aktuální sklad:   3</source>
        <translation>Current stock:  3</translation>
    </message>
    <message>
        <location filename="../core/routines/store_tables.cpp" line="31"/>
        <source>Aktuální sklad:   P</source>
        <translation>Current stock:  P</translation>
    </message>
</context>
<context>
    <name>UsersReport</name>
    <message>
        <source>jméno</source>
        <translation type="vanished">name</translation>
    </message>
    <message>
        <source>středisko</source>
        <translation type="vanished">centre</translation>
    </message>
    <message>
        <source>pracoviště</source>
        <translation type="vanished">workplace</translation>
    </message>
    <message>
        <source>zařazení</source>
        <translation type="vanished">position</translation>
    </message>
    <message>
        <source>telefon</source>
        <translation type="vanished">phone</translation>
    </message>
    <message>
        <source>reg. číslo</source>
        <translation type="vanished">reg. number</translation>
    </message>
</context>
<context>
    <name>karmo</name>
    <message>
        <location filename="../core/base/program_launch.cpp" line="59"/>
        <source>Soubor %1 nelze otevřít: k jeho typu není přiřazen žádný program. Otevřete jej jiným programem.</source>
        <translation>File %1 cannot be opened: no program is associated with its type. Open it with another program.</translation>
    </message>
    <message>
        <location filename="../core/routines/visit_checks.cpp" line="27"/>
        <source>K tomuto datu/dnes již byla vybranému pacientovi založena navštěva/případ v </source>
        <translation>A visit/case has already been created for the selected patient on this date/today at </translation>
    </message>
    <message>
        <location filename="../core/routines/visit_checks.cpp" line="28"/>
        <source>Chcete opravdu vytvořit další?</source>
        <translation>Do you really want to create another one?</translation>
    </message>
    <message>
        <location filename="../core/routines/vat_rates.cpp" line="19"/>
        <location filename="../invoicing/document_posting.cpp" line="501"/>
        <source>% neni platná sazba daně!</source>
        <translation>% is not a valid tax rate!</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="57"/>
        <source>kartou</source>
        <translation>card</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="57"/>
        <source>hotově</source>
        <translation>cash</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="295"/>
        <source>Zadejte číslo dokladu.</source>
        <translation>Enter the document number.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="302"/>
        <source>Položka na řádku </source>
        <translation>The item on line </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="303"/>
        <source> nemá název.</source>
        <translation> has no name.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="304"/>
        <source>Doplňte název nebo řádek vymažte.</source>
        <translation>Fill in the name or delete the line.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="309"/>
        <source>Nulová částka k úhradě!</source>
        <translation>Zero amount to pay!</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="316"/>
        <source>Vykázána položka s nulovou sazbou DPH.</source>
        <translation>An item with a zero VAT rate has been entered.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="316"/>
        <source>Jste si jist(a)?</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="350"/>
        <location filename="../sales/sales_slip.cpp" line="353"/>
        <location filename="../core/output/document_template.cpp" line="174"/>
        <source>IČ: </source>
        <translation>Company ID: </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="350"/>
        <location filename="../sales/sales_slip.cpp" line="355"/>
        <location filename="../core/output/document_template.cpp" line="176"/>
        <source>   DIČ: </source>
        <translation>   VAT ID: </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip.cpp" line="351"/>
        <location filename="../sales/sales_slip.cpp" line="357"/>
        <source>tel.:</source>
        <translation>tel.:</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="39"/>
        <source>č.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="39"/>
        <location filename="../stock/movements/movement_journal.cpp" line="287"/>
        <source>Položka</source>
        <translation>Item</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="39"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="39"/>
        <source>Cena/jedn.</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="40"/>
        <source>Celk.vč.DPH</source>
        <translation>Total incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="51"/>
        <source>, tel.:</source>
        <translation>, tel.:</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="52"/>
        <source>, doklad:</source>
        <translation>, document:</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="57"/>
        <location filename="../sales/estimate_prints.cpp" line="51"/>
        <location filename="../sales/sales_slip.cpp" line="364"/>
        <source>Farma: </source>
        <translation>Farm: </translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="57"/>
        <location filename="../sales/estimate_prints.cpp" line="51"/>
        <location filename="../sales/sales_slip.cpp" line="364"/>
        <source>  Stáj: </source>
        <translation>  Stable: </translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="63"/>
        <source>, nar.</source>
        <translation>, born</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="170"/>
        <source>&apos;%1&apos; není platné číslo.</source>
        <translation>&apos;%1&apos; is not a valid number.</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="244"/>
        <source>spotřební materiál</source>
        <translation>consumables</translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="178"/>
        <source>tel.: </source>
        <translation>tel.: </translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="215"/>
        <source>Jmeno: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="215"/>
        <source>,   Plemeno: </source>
        <translation>,   Breed: </translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="216"/>
        <source>Pohlaví: </source>
        <translation>Sex: </translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="216"/>
        <source>,  Dt.nar.: </source>
        <translation>,  Born: </translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="216"/>
        <source>,  Barva: </source>
        <translation>,  Colour: </translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="221"/>
        <source>, nar. </source>
        <translation>, born </translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="57"/>
        <source>Soubor šablony receptu %1 nenalezen!</source>
        <translation>Prescription template file %1 not found!</translation>
    </message>
    <message>
        <source>vyléčeno</source>
        <translation type="vanished">cured</translation>
    </message>
    <message>
        <source>nedoléčeno</source>
        <translation type="vanished">not fully cured</translation>
    </message>
    <message>
        <source>exitus</source>
        <translation type="vanished">exitus</translation>
    </message>
    <message>
        <source>eutanasie</source>
        <translation type="vanished">euthanasia</translation>
    </message>
    <message>
        <source>uspokojivě</source>
        <translation type="vanished">satisfactory</translation>
    </message>
    <message>
        <source>infaustní</source>
        <translation type="vanished">poor</translation>
    </message>
    <message>
        <source>dubiózně</source>
        <translation type="vanished">guarded</translation>
    </message>
    <message>
        <source>hospitalizace</source>
        <translation type="vanished">hospitalization</translation>
    </message>
    <message>
        <source>předáno</source>
        <translation type="vanished">referred</translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="86"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="145"/>
        <source>Neni zapsán žádný lék na recept.</source>
        <translation>No prescription drug has been entered.</translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="228"/>
        <location filename="../sales/estimate_prints.cpp" line="168"/>
        <location filename="../core/output/document_template.cpp" line="312"/>
        <source>Soubor šablony %1 nenalezen!</source>
        <translation>Template file %1 not found!</translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="244"/>
        <source>Seznam aplikovaných léků</source>
        <translation>List of administered drugs</translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="244"/>
        <source>Vyberte vakcínu</source>
        <translation>Select a vaccine</translation>
    </message>
    <message>
        <location filename="../casecard/case_documents.cpp" line="272"/>
        <source>Lékařská dokumentace k případu:  </source>
        <translation>Medical records for case:  </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="57"/>
        <source>Doklad nebyl uhrazen v plné výši. Zbývá doplatit </source>
        <translation>The document has not been paid in full. Left to pay </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="57"/>
        <source> Kč.</source>
        <translation> CZK.</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="58"/>
        <source>Plátce svým podpisem potvrzuje, že vyúčtovaná cena za veterinární ošetření odpovídá dohodě stran a zavazuje se tuto uhradit.</source>
        <translation>By signing, the payer confirms that the price charged for the veterinary care corresponds to the parties&apos; agreement and undertakes to pay it.</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="75"/>
        <source>Platební výměr za veterinární ošetření (daňový doklad)</source>
        <translation>Payment assessment for veterinary care (tax document)</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="76"/>
        <source>Faktura za veterinární ošetření (daňový doklad)</source>
        <translation>Invoice for veterinary care (tax document)</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="132"/>
        <source>fakturační adresa veterinární správy byla smazána!</source>
        <translation>the billing address of the veterinary administration has been deleted!</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="59"/>
        <source>, nar.:</source>
        <translation>, b.:</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="91"/>
        <location filename="../sales/estimate_prints.cpp" line="139"/>
        <source>Celkem:</source>
        <translation>Celkem:</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="93"/>
        <location filename="../sales/estimate_prints.cpp" line="141"/>
        <source> Kč</source>
        <translation> CZK</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="122"/>
        <source>Soubor šablony nenalezen!</source>
        <translation>Template file not found!</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="136"/>
        <source>Kalkulace lékařského zákroku</source>
        <translation>Estimate of a veterinary procedure</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="136"/>
        <source>Zákrok:  </source>
        <translation>Procedure:  </translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="137"/>
        <location filename="../invoicing/document_composer.cpp" line="143"/>
        <source>Pacient: </source>
        <translation>Patient: </translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="137"/>
        <source>Klient:  </source>
        <translation>Client:  </translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="144"/>
        <source> Euro</source>
        <translation> Euro</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="145"/>
        <source>Výsledná cena zákroku se může v závislosti na aktuálních cenách dodavatelů</source>
        <translation>The final price of the procedure may, depending on the suppliers&apos; current prices</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="146"/>
        <source>a komplikaci ošetření lišit s toleranci ±</source>
        <translation>and complications of the treatment, differ with a tolerance of ±</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="149"/>
        <source>Kalkulováno: </source>
        <translation>Estimated by: </translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="151"/>
        <source>Cenu akceptuji a v plné výši uhradím.           ------------------------</source>
        <translation>I accept the price and will pay it in full.      ------------------------</translation>
    </message>
    <message>
        <location filename="../sales/estimate_prints.cpp" line="152"/>
        <source>                                                     podpis klienta</source>
        <translation>                                                     client&apos;s signature</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="149"/>
        <source>, dg. </source>
        <translation>, dg. </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="208"/>
        <source>Záloha nemůže být větší než kredit!</source>
        <translation>The advance cannot be larger than the credit!</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="210"/>
        <source>Záloha nemůže být větší jak částka k úhradě!</source>
        <translation>The advance cannot be larger than the amount to pay!</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="225"/>
        <source>Částka zaplaceno nemůže být větší jak částka k úhradě!</source>
        <translation>The amount paid cannot be larger than the amount to pay!</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="227"/>
        <source>Částka zaplaceno nemůže být větší jak doplatek!</source>
        <translation>The amount paid cannot be larger than the balance due!</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="356"/>
        <source>Nelze vystavit duplikát účtenky.</source>
        <translation>A duplicate of the receipt cannot be issued.</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="356"/>
        <source>Chybí doklad o úhradě!</source>
        <translation>The payment document is missing!</translation>
    </message>
    <message>
        <source>datum narození: </source>
        <translation type="vanished">date of birth: </translation>
    </message>
    <message>
        <source>pohlavi: </source>
        <translation type="vanished">sex: </translation>
    </message>
    <message>
        <source>barva: </source>
        <translation type="vanished">colour: </translation>
    </message>
    <message>
        <source>tet.číslo: </source>
        <translation type="vanished">tattoo no.: </translation>
    </message>
    <message>
        <source>   lysetka: </source>
        <translation type="vanished">   blaze: </translation>
    </message>
    <message>
        <source>Pozor: </source>
        <translation type="vanished">Warning: </translation>
    </message>
    <message>
        <source>Majitel: </source>
        <translation type="vanished">Owner: </translation>
    </message>
    <message>
        <source>, IČ:</source>
        <translation type="vanished">, Reg. No.:</translation>
    </message>
    <message>
        <source>, DIČ:</source>
        <translation type="vanished">, VAT ID:</translation>
    </message>
    <message>
        <source>, tel:</source>
        <translation type="vanished">, tel:</translation>
    </message>
    <message>
        <source>hodnocení</source>
        <translation type="vanished">assessment</translation>
    </message>
    <message>
        <source>lék. záznam:    váha: </source>
        <translation type="vanished">med. record:    weight: </translation>
    </message>
    <message>
        <source>použitá léčiva:</source>
        <translation type="vanished">drugs used:</translation>
    </message>
    <message>
        <source> dávka=</source>
        <translation type="vanished"> dose=</translation>
    </message>
    <message>
        <source>vakcinace:</source>
        <translation type="vanished">vaccination:</translation>
    </message>
    <message>
        <source>výsledky:</source>
        <translation type="vanished">results:</translation>
    </message>
    <message>
        <source>Ošetřující lékař: </source>
        <translation type="vanished">Attending vet: </translation>
    </message>
    <message>
        <source>Příští návštěva: </source>
        <translation type="vanished">Next visit: </translation>
    </message>
    <message>
        <source>Dokumentace byla uložena do souboru %1</source>
        <translation type="vanished">The records were saved to file %1</translation>
    </message>
    <message>
        <location filename="../core/output/document_template.cpp" line="364"/>
        <source>Soubor šablony štítků </source>
        <translation>Label template file </translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="80"/>
        <source>Zadejte příkaz</source>
        <translation>Enter a command</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="88"/>
        <location filename="../core/service/service_commands.cpp" line="170"/>
        <source>Příkaz byl úspěšně proveden.</source>
        <translation>The command was executed successfully.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="102"/>
        <source>Skript</source>
        <translation>Script</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="103"/>
        <source>Soubory skriptů (*.sql);;všechny soubory (*)</source>
        <translation>Script files (*.sql);;All files (*)</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="115"/>
        <source>iSQL</source>
        <translation>iSQL</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="116"/>
        <source>Soubory skriptu (*.sql);;všechny soubory (*)</source>
        <translation>Script files (*.sql);;All files (*)</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="122"/>
        <location filename="../core/service/service_commands.cpp" line="127"/>
        <location filename="../core/output/document_template.cpp" line="364"/>
        <source> nenalezen!</source>
        <translation> not found!</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="133"/>
        <source> nelze vytvořit.</source>
        <translation> cannot be created.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="229"/>
        <source>V následujícím můžete smazat všechny návštěvy, které vykazují nulovou cenu.</source>
        <translation>In the following step you can delete all visits that have a zero price.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="230"/>
        <source>Přejete si smazat tyto návštěvy a vše s nimi související?</source>
        <translation>Do you want to delete these visits and everything related to them?</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="233"/>
        <source>Údržba databáze byla dokončena.</source>
        <translation>Database maintenance has been completed.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="240"/>
        <source>Nelze smazat návštěvu </source>
        <translation>Cannot delete visit </translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="241"/>
        <source> z </source>
        <translation> of </translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="243"/>
        <source>Smažte ji ručně.</source>
        <translation>Delete it manually.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="248"/>
        <source>Přeskočeno návštěv se záznamy: </source>
        <translation>Visits with records skipped: </translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="301"/>
        <source>Kontrole databáze by měla předcházet archivace databáze aby byla uchována záloha dat,</source>
        <translation>The database check should be preceded by a database backup so that a copy of the data is kept,</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="302"/>
        <source>ke které by se dalo v případě potřeby vrátit.</source>
        <translation>which you can return to if necessary.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="303"/>
        <source>Přejete si nyní archivovat databázi?</source>
        <translation>Do you want to back up the database now?</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="315"/>
        <source>Kontrola databáze byla dokončena.</source>
        <translation>The database check has been completed.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="316"/>
        <source>Kontrolu databáze nelze provést.</source>
        <translation>The database check cannot be performed.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="321"/>
        <source>Před vynulováním záznamů o přihlášení musí být na všech ostatních klientech ukončen program Karmo Office.</source>
        <translation>Before the login records are reset, Karmo Office must be closed on all other clients.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="323"/>
        <source>Jestli je to tak, přejete si teď záznamy vynulovat?</source>
        <translation>If so, do you want to reset the records now?</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="137"/>
        <location filename="../core/service/service_commands.cpp" line="324"/>
        <source>Upozornění</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="332"/>
        <source>Seznam aktivních uživatelů byl vymazán.</source>
        <translation>The list of active users has been cleared.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="333"/>
        <source>Zavřete program a znovu jej otevřete.</source>
        <translation>Close the program and open it again.</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="339"/>
        <source>Umístění databáze</source>
        <translation>Database location</translation>
    </message>
    <message>
        <location filename="../core/service/service_commands.cpp" line="340"/>
        <source>Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)</source>
        <translation>File karmo.gdb (karmo.gdb);;All files (*)</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="70"/>
        <source>Doklad s číslem </source>
        <translation>A document with the number </translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="70"/>
        <source> už existuje.</source>
        <translation> already exists.</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="71"/>
        <source>Opravte nebo zavřete okno a vystavte doklad znovu!</source>
        <translation>Correct it, or close the window and issue the document again!</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="238"/>
        <source>Pro zdaňovací rok </source>
        <translation>For the tax year </translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="239"/>
        <source> neni nastavena účetní agenda!</source>
        <translation> no accounting agenda is set!</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="240"/>
        <source>Nastavte ji v menu Nastavení|Nastavení rabatu a DPH a akci opakujte.</source>
        <translation>Set it in the menu Settings|Discount and VAT settings and repeat the action.</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="256"/>
        <source>Zvolené období překrývá dvě účetní agendy.</source>
        <translation>The chosen period spans two accounting agendas.</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="257"/>
        <source>To neni přípustné.</source>
        <translation>That is not allowed.</translation>
    </message>
    <message>
        <location filename="../core/routines/numbering.cpp" line="287"/>
        <source>Účetní sestavy nelze provádět přes dvě zdaňovací období (roky).</source>
        <translation>Accounting reports cannot span two tax periods (years).</translation>
    </message>
    <message>
        <location filename="../core/output/output_files.cpp" line="23"/>
        <source>Chyba při zápisu souboru </source>
        <translation>Error writing the file </translation>
    </message>
    <message>
        <location filename="../core/output/output_files.cpp" line="41"/>
        <source>Sestava byla uložena do souboru </source>
        <translation>The report has been saved to the file </translation>
    </message>
    <message>
        <location filename="../core/base/program_launch.cpp" line="52"/>
        <location filename="../core/db/sql_script.cpp" line="41"/>
        <location filename="../core/service/service_commands.cpp" line="121"/>
        <location filename="../core/service/service_commands.cpp" line="127"/>
        <location filename="../core/service/service_commands.cpp" line="133"/>
        <source>Soubor </source>
        <translation>The file </translation>
    </message>
    <message>
        <location filename="../core/base/program_launch.cpp" line="52"/>
        <location filename="../core/db/sql_script.cpp" line="41"/>
        <source> nelze otevřít.</source>
        <translation> cannot be opened.</translation>
    </message>
    <message>
        <location filename="../core/base/program_launch.cpp" line="72"/>
        <location filename="../core/service/service_commands.cpp" line="165"/>
        <source>Chyba při vyvolání programu:</source>
        <translation>Error starting the program:</translation>
    </message>
    <message>
        <source>Soubor Karmo.ini nenalezen!</source>
        <translation type="vanished">File Karmo.ini not found!</translation>
    </message>
    <message>
        <location filename="../core/base/program_launch.cpp" line="80"/>
        <source>Všechny soubory (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location filename="../core/db/sql_script.cpp" line="72"/>
        <source>Rekonfigurace databáze byla provedena s následujícími chybami:</source>
        <translation>The database was reconfigured with the following errors:</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="92"/>
        <location filename="../core/db/sql_script.cpp" line="74"/>
        <source>Poznamenejte si tento text a kontaktujte neprodleně technickou podporu.</source>
        <translation>Write this text down and contact technical support immediately.</translation>
    </message>
    <message>
        <location filename="../core/db/sql_script.cpp" line="77"/>
        <source>Rekonfigurace databáze byla úspěšně provedena.</source>
        <translation>The database was reconfigured successfully.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="61"/>
        <source>Jen tři pokusy!</source>
        <translation>Only three attempts!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="77"/>
        <source>Nesprávné heslo.</source>
        <translation>Incorrect password.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="81"/>
        <location filename="../casecard/visit_operations.cpp" line="161"/>
        <source>Uživatel </source>
        <translation>User </translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="81"/>
        <source> neni aktivní!</source>
        <translation> is not active!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="118"/>
        <source>Nemáte záznam o příchodu do služby!</source>
        <translation>You have no record of arrival on duty!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="327"/>
        <source>Nové a staré heslo jsou shodná!</source>
        <translation>The new and the old password are the same!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="331"/>
        <source>Nová hesla nejsou shodná!</source>
        <translation>The new passwords do not match!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="338"/>
        <location filename="../core/users/user_accounts.cpp" line="363"/>
        <source>Heslo musí být unikátní.</source>
        <translation>The password must be unique.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="339"/>
        <location filename="../core/users/user_accounts.cpp" line="363"/>
        <source>Zadané heslo používá jiný uživatel.</source>
        <translation>The password entered is used by another user.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="346"/>
        <source>Heslo bylo úspěšně změněno!</source>
        <translation>The password has been changed successfully!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="354"/>
        <source>Zadejte jméno uživatele!</source>
        <translation>Enter the user&apos;s name!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="373"/>
        <source>Žádný uživatel nemá právo měnit nastavení.</source>
        <translation>No user has the right to change the settings.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="374"/>
        <location filename="../core/users/user_accounts.cpp" line="391"/>
        <source>Alespoň jeden musí mít toto oprávnění!</source>
        <translation>At least one must have this right!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="378"/>
        <source>Žádný uživatel není aktivní.</source>
        <translation>No user is active.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="378"/>
        <source>Alespoň jeden musí být aktivní!</source>
        <translation>At least one must be active!</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="390"/>
        <source>Žádný jiny uživatel nemá právo měnit nastavení.</source>
        <translation>No other user has the right to change the settings.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="392"/>
        <source>Uživatele nelze deaktivovat.</source>
        <translation>The user cannot be deactivated.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="404"/>
        <source>Nelze odstranit. Alespoň jeden uživatel musí být nadefinován.</source>
        <translation>Cannot delete. At least one user must be defined.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="411"/>
        <source>Uživatele nelze odstranit. Váží se na něj navštěvy.</source>
        <translation>The user cannot be deleted. Visits refer to the user.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="423"/>
        <source>Uživatele nelze odstranit. Váží se na něj záznamy.</source>
        <translation>The user cannot be deleted. Records refer to the user.</translation>
    </message>
    <message>
        <location filename="../core/users/user_accounts.cpp" line="427"/>
        <location filename="../clients/patient_card.cpp" line="309"/>
        <source>Jste si jist(a), že chcete smazat vybraný záznam?</source>
        <translation>Are you sure you want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../app/startup.cpp" line="141"/>
        <source>Nemohu otevřít databázi </source>
        <translation>Cannot open the database </translation>
    </message>
    <message>
        <location filename="../app/startup.cpp" line="146"/>
        <source>Připojte se k databázi příkazem Změna databáze (menu LAN), nebo program ukončete.</source>
        <translation>Connect to a database with the command Change database (LAN menu), or end the program.</translation>
    </message>
    <message>
        <location filename="../app/startup.cpp" line="267"/>
        <source>Archivace databáze Vás chrání před neočekávanou ztrátou dat.</source>
        <translation>A database backup protects you from unexpected loss of data.</translation>
    </message>
    <message>
        <location filename="../app/startup.cpp" line="268"/>
        <source>Přejete si teď archivovat?</source>
        <translation>Do you want to back up now?</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="100"/>
        <source>Soubor není čitelný sešit .xls: </source>
        <translation>The file is not a readable .xls workbook: </translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="103"/>
        <source>hlavička souboru je poškozená.</source>
        <translation>the file header is damaged.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="105"/>
        <source>tabulka přidělení sektorů neodpovídá velikosti souboru.</source>
        <translation>the sector allocation table does not match the file size.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="106"/>
        <source>adresář souboru je poškozený.</source>
        <translation>the file directory is damaged.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="107"/>
        <source>data sešitu jsou poškozená.</source>
        <translation>the workbook data are damaged.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="182"/>
        <source>chybí v něm list sešitu.</source>
        <translation>it holds no workbook sheet.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="231"/>
        <source>Sešit .xls nelze načíst: %1. list udává %2 řádků a %3 sloupců, ale obsahuje jen %4 buněk.</source>
        <translation>The .xls workbook cannot be read: sheet %1 declares %2 rows and %3 columns but holds only %4 cells.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="311"/>
        <source>Soubor není čitelný sešit .xls (chyba %1).</source>
        <translation>The file is not a readable .xls workbook (error %1).</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="556"/>
        <source>List „%1“ je poškozený: %2 leží mimo list, který má nejvýše 1 048 576 řádků a 16 384 sloupců.</source>
        <translation>Sheet “%1” is damaged: %2 lies outside the sheet, which has at most 1,048,576 rows and 16,384 columns.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="581"/>
        <location filename="../core/output/spreadsheet_reader.cpp" line="587"/>
        <source>řádek %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="599"/>
        <source>buňka %1</source>
        <translation>cell %1</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="602"/>
        <source>buňka za sloupcem XFD v řádku %1</source>
        <translation>a cell past column XFD in row %1</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="666"/>
        <source>Sešit nelze načíst: jeho část %1 je po rozbalení větší než 256 MB.</source>
        <translation>The workbook cannot be read: its part %1 is larger than 256 MB unpacked.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="669"/>
        <source>Soubor není čitelný sešit .xlsx.</source>
        <translation>The file is not a readable .xlsx workbook.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="674"/>
        <source>V sešitu chybí část xl/workbook.xml.</source>
        <translation>The workbook lacks its part xl/workbook.xml.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="722"/>
        <source>V sešitu chybí list „%1“.</source>
        <translation>The workbook lacks the sheet “%1”.</translation>
    </message>
    <message>
        <location filename="../core/output/spreadsheet_reader.cpp" line="746"/>
        <source>Soubor není sešit .xls ani .xlsx.</source>
        <translation>The file is neither an .xls nor an .xlsx workbook.</translation>
    </message>
    <message>
        <location filename="../core/db/sql_error.cpp" line="66"/>
        <source>Příkaz a hlášení jsou zkráceny; celé jsou zapsány v protokolu chyb (tabulka ERRLOGS). Předejte je technické podpoře.</source>
        <translation>The statement and the message are shortened; they are written in full in the error log (table ERRLOGS). Pass them on to technical support.</translation>
    </message>
    <message>
        <location filename="../core/db/sql_error.cpp" line="90"/>
        <source>Spojení s databází bylo přerušeno.</source>
        <translation>The connection to the database was lost.</translation>
    </message>
    <message>
        <location filename="../core/db/sql_error.cpp" line="91"/>
        <source>Program se připojí znovu sám, jakmile bude server dostupný; do té doby nelze nic uložit. Co se právě ukládalo, se neuložilo: po obnovení spojení to zadejte znovu. Jinak se připojte příkazem Změna databáze (menu LAN), nebo program ukončete.</source>
        <translation>The program connects again by itself as soon as the server is available; until then nothing can be saved. What was being saved just now was not saved: enter it again once the connection is restored. Otherwise connect with the command Change database (LAN menu), or end the program.</translation>
    </message>
    <message>
        <location filename="../core/db/sql_error.cpp" line="99"/>
        <source>Spojení s databází bylo obnoveno. Vše, co bylo uloženo, zůstalo zachováno; co se při přerušení neuložilo, zadejte znovu.</source>
        <translation>The connection to the database has been restored. Everything that was saved has been kept; enter again what was not saved when the connection broke.</translation>
    </message>
    <message>
        <source>Co od této chvíle zadáte, nelze uložit. Připojte se znovu příkazem Změna databáze (menu LAN), nebo program ukončete.</source>
        <translation type="vanished">What you enter from now on cannot be saved. Connect again with the command Change database (LAN menu), or end the program.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="60"/>
        <source>Chybí ovladač databáze Firebird (QIBASE) pro Qt.</source>
        <translation>Qt&apos;s Firebird database driver (QIBASE) is missing.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="62"/>
        <source>Soubor databáze neexistuje.</source>
        <translation>The database file does not exist.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="64"/>
        <source>Soubor není databáze.</source>
        <translation>The file is not a database.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="66"/>
        <source>Databázi vytvořila jiná verze databázového serveru Firebird.</source>
        <translation>The database was made by another version of the Firebird database server.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="68"/>
        <source>Soubor databáze je poškozený nebo neúplný.</source>
        <translation>The database file is damaged or incomplete.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="70"/>
        <source>Soubor databáze nelze otevřít: chybí, nebo k němu nejsou přístupová práva.</source>
        <translation>The database file cannot be opened: it is missing or access to it is denied.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="72"/>
        <source>Databázový server odmítl přihlášení: uživatel databáze na něm není zaveden, nebo jeho heslo nesouhlasí.</source>
        <translation>The database server refused the login: the database user is not defined on it, or the password does not match.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="75"/>
        <source>Zkontrolujte uživatele databáze (nastavení pracovní stanice, klíč dbuser) a heslo v souboru credentials.ini (oddíl [database], klíč password). Jsou-li správně, ať správce serveru uživatele na serveru zavede nebo mu nastaví heslo.</source>
        <translation>Check the database user (workstation settings, key dbuser) and the password in the file credentials.ini (section [database], key password). If they are correct, have the server administrator define the user on the server or set its password.</translation>
    </message>
    <message>
        <source>Uživatel nebo heslo nejsou na databázovém serveru zavedeny.</source>
        <translation type="vanished">The user or password is not defined on the database server.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="79"/>
        <source>Databázový server není dostupný.</source>
        <translation>The database server cannot be reached.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="81"/>
        <source>Databáze nebo databázový server jsou vypnuté.</source>
        <translation>The database or the database server is shut down.</translation>
    </message>
    <message>
        <location filename="../core/db/database_setup.cpp" line="90"/>
        <source>Databázi se nepodařilo doplnit o vše, co tato verze programu potřebuje:</source>
        <translation>The database could not be given everything this version of the program needs:</translation>
    </message>
    <message>
        <location filename="../core/db/schema_registry.cpp" line="77"/>
        <source>Jedinečný index </source>
        <translation>The unique index </translation>
    </message>
    <message>
        <location filename="../core/db/schema_registry.cpp" line="78"/>
        <source>nelze vytvořit, tyto hodnoty se v tabulce opakují: </source>
        <translation>cannot be created; these values repeat in the table: </translation>
    </message>
    <message>
        <location filename="../core/service/service_registration.cpp" line="27"/>
        <source>Jste si jist(a), že chcete obnovit databázi ze zálohy?</source>
        <translation>Are you sure you want to restore the database from the backup?</translation>
    </message>
    <message>
        <location filename="../core/service/service_registration.cpp" line="29"/>
        <source>Tato operace smaže aktuální data v aktivní databázi!</source>
        <translation>This operation deletes the current data in the active database!</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_store.cpp" line="174"/>
        <source>Vzkaz pro </source>
        <translation>Message for </translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_store.cpp" line="174"/>
        <source>  od </source>
        <translation>  from </translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="55"/>
        <source>Soubor výsledků není textový soubor.</source>
        <translation>The results file is not a text file.</translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="75"/>
        <source>Soubor výsledků je poškozen: hlavička výsledku na řádku %1 je neúplná.</source>
        <translation>The results file is corrupted: the result header on line %1 is incomplete.</translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="96"/>
        <source>Soubor výsledků je poškozen: hlavička výsledku na řádku %1 má neplatné datum.</source>
        <translation>The results file is corrupted: the result header on line %1 has an invalid date.</translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="137"/>
        <source>neznámý výsledek</source>
        <translation>unknown result</translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="197"/>
        <source>ID vyšetření: </source>
        <translation>Examination ID: </translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="198"/>
        <source>Pacient ID: </source>
        <translation>Patient ID: </translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="199"/>
        <location filename="../core/messages/alerts_store.cpp" line="175"/>
        <source>Datum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <location filename="../casecard/analyser_results.cpp" line="200"/>
        <source>Typ: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_store.cpp" line="175"/>
        <source>vzkaz:</source>
        <translation>message:</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_store.cpp" line="54"/>
        <source>Poznámka/text %1 už existuje.</source>
        <translation>Note/text %1 already exists.</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_store.cpp" line="55"/>
        <location filename="../core/notes/notes_store.cpp" line="75"/>
        <source>Zadejte jiný název!</source>
        <translation>Enter a different name!</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_store.cpp" line="75"/>
        <source>Název %1 už existuje.</source>
        <translation>The name %1 already exists.</translation>
    </message>
    <message>
        <location filename="../core/lab_results/lab_results.cpp" line="105"/>
        <source> nar. </source>
        <translation> born </translation>
    </message>
    <message>
        <location filename="../core/lab_results/lab_results.cpp" line="152"/>
        <location filename="../core/lab_results/lab_results.cpp" line="298"/>
        <source>hodnota</source>
        <translation>value</translation>
    </message>
    <message>
        <location filename="../core/lab_results/lab_results.cpp" line="276"/>
        <source>neodpovídá hodnota</source>
        <translation>value mismatch</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="79"/>
        <source>Server odchozí pošty %1 nebyl nalezen.</source>
        <translation>Outgoing mail server %1 was not found.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="82"/>
        <source>K serveru odchozí pošty %1 se nelze připojit.</source>
        <translation>Cannot connect to outgoing mail server %1.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="84"/>
        <source>Server odchozí pošty odmítl přihlášení. Zkontrolujte název účtu a heslo.</source>
        <translation>The outgoing mail server refused the login. Check the account name and password.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="89"/>
        <source>Zabezpečené spojení se serverem odchozí pošty se nepodařilo navázat.</source>
        <translation>A secure connection to the outgoing mail server could not be established.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="91"/>
        <source>Server odchozí pošty zprávu nepřijal.</source>
        <translation>The outgoing mail server did not accept the message.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="100"/>
        <source>E-mailová komunikace není nastavena!</source>
        <translation>E-mail communication is not set up!</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="103"/>
        <source>Zadejte emailovou adresu.</source>
        <translation>Enter an e-mail address.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="108"/>
        <source>Neplatná emailová adresa.</source>
        <translation>Invalid e-mail address.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="110"/>
        <source>Zadejte předmět zprávy.</source>
        <translation>Enter the message subject.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="112"/>
        <source>Zadejte text zprávy.</source>
        <translation>Enter the message text.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="147"/>
        <source>Port serveru odchozí pošty není platné číslo: %1</source>
        <translation>The outgoing mail server port is not a valid number: %1</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="152"/>
        <source>Knihovnu pro odesílání pošty nelze spustit.</source>
        <translation>The mail sending library cannot be started.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="214"/>
        <source>E-mail se nepodařilo odeslat.</source>
        <translation>The e-mail could not be sent.</translation>
    </message>
    <message>
        <location filename="../core/mail/send_mail.cpp" line="217"/>
        <source>E-mail %1 %2 byl odeslán.</source>
        <translation>E-mail %1 %2 has been sent.</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="52"/>
        <source>Chybí e-mail klienta</source>
        <translation>Client&apos;s e-mail missing</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="52"/>
        <source>Zadejte email:</source>
        <translation>Enter e-mail:</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="57"/>
        <source>Neplatný e-mail</source>
        <translation>Invalid e-mail</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="79"/>
        <source>Nemáte oprávnění ordinovat!</source>
        <translation>You are not authorised to treat patients!</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="88"/>
        <source>Pro založení případu musíte vybrat nejdříve pacienta,</source>
        <translation>To create a case you must first select the patient</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="89"/>
        <source>kterému případ zakládáte!</source>
        <translation>for whom you are creating the case!</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="135"/>
        <source>Tento pacient má neuzavřený případ!</source>
        <translation>This patient has an open case!</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="136"/>
        <source>Opravdu si přejete založit nový případ?</source>
        <translation>Do you really want to create a new case?</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="183"/>
        <source>Typ případu</source>
        <translation>Case type</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="183"/>
        <source>Zvolte typ případu</source>
        <translation>Choose the case type</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="188"/>
        <location filename="../casecard/case_commands.cpp" line="239"/>
        <location filename="../casecard/case_commands.cpp" line="277"/>
        <source>Datum otevření případu</source>
        <translation>Case opening date</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="214"/>
        <source>Založte nejdříve případ!</source>
        <translation>Create a case first!</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="220"/>
        <source>Datum návštěvy</source>
        <translation>Visit date</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="259"/>
        <source>Kartu případu musíte nejdříve založit!</source>
        <translation>You must create the case card first!</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="302"/>
        <source>Na případ jsou vázány vystavené účetní doklady.</source>
        <translation>Accounting documents have been issued for this case.</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="303"/>
        <source>Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování.</source>
        <translation>If you want to delete the card, cancel their posting first.</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="311"/>
        <source>Chcete opravdu smazat vybraný případ, jeho návštěvy</source>
        <translation>Do you really want to delete the selected case, its visits</translation>
    </message>
    <message>
        <location filename="../casecard/case_commands.cpp" line="312"/>
        <source>a jejich zaúčtování?</source>
        <translation>and their postings?</translation>
    </message>
    <message>
        <location filename="../casecard/new_case.cpp" line="169"/>
        <source>V případu jsou nezaúčtované dny hospitalizace:</source>
        <translation>The case has unbilled days of hospitalisation:</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="18"/>
        <source>Nastavení se nepodařilo uložit do souboru %1.</source>
        <translation>The settings could not be saved to the file %1.</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="130"/>
        <source>Počet kopíí DL</source>
        <translation>Number of delivery note copies</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="130"/>
        <source>Zadejte nastavení počtu kopíí DL</source>
        <translation>Enter the number of delivery note copies</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="138"/>
        <source>Počet kopíí faktur</source>
        <translation>Number of invoice copies</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="138"/>
        <source>Zadejte nastavení počtu kopíí faktur</source>
        <translation>Enter the number of invoice copies</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="148"/>
        <source>Šablona štítků</source>
        <translation>Label template</translation>
    </message>
    <message>
        <location filename="../core/settings/option_toggles.cpp" line="149"/>
        <source>Soubory RTF (*.rtf);;Soubory DOC (*.doc);;Všechny soubory (*)</source>
        <translation>RTF files (*.rtf);;DOC files (*.doc);;All files (*)</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="219"/>
        <source>Heslo pro přístup k registračním údajům</source>
        <translation>Password for access to the registration data</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="219"/>
        <source>Zadejte heslo</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="226"/>
        <source>Špatné heslo.</source>
        <translation>Wrong password.</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="231"/>
        <source>Heslo pro přístup k registračním údajům a pokladně</source>
        <translation>Password for access to the registration data and the cash desk</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="233"/>
        <source>Zadejte heslo (max 8 znaků)</source>
        <translation>Enter password (max. 8 characters)</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="236"/>
        <source>Zopakujte heslo</source>
        <translation>Repeat password</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_data.cpp" line="239"/>
        <source>Hesla se neshodují. Heslo nebylo změněno.</source>
        <translation>The passwords do not match. The password has not been changed.</translation>
    </message>
    <message>
        <location filename="../casecard/case_card.cpp" line="211"/>
        <source>NEPŘIŠEL NA NAVŠTĚVU DNE </source>
        <translation>DID NOT ATTEND THE VISIT ON </translation>
    </message>
    <message>
        <location filename="../casecard/case_card.cpp" line="219"/>
        <source>Výsledky vyšetření:</source>
        <translation>Examination results:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card.cpp" line="219"/>
        <source>   negativních: </source>
        <translation>   negative: </translation>
    </message>
    <message>
        <location filename="../casecard/case_card.cpp" line="220"/>
        <source>   pozitivních: </source>
        <translation>   positive: </translation>
    </message>
    <message>
        <location filename="../casecard/case_card.cpp" line="368"/>
        <source>Tento den je nastaven jako den volna!</source>
        <translation>This day is set as a day off!</translation>
    </message>
    <message>
        <location filename="../casecard/case_card.cpp" line="383"/>
        <source>VAKCÍNACE A ODČERVENÍ</source>
        <translation>VACCINATION AND DEWORMING</translation>
    </message>
    <message>
        <location filename="../casecard/weights.cpp" line="46"/>
        <source>Vážení již neexistuje.</source>
        <translation>The weighing no longer exists.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="286"/>
        <location filename="../stock/cards/stock_cards.cpp" line="298"/>
        <source>Kartu nelze smazat.</source>
        <translation>The card cannot be deleted.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="287"/>
        <source>V předdefinovaných úkonech jsou na ni reference!</source>
        <translation>It is referenced in predefined procedures!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="299"/>
        <source>V kalkulacích úkonů jsou na ni reference!</source>
        <translation>It is referenced in procedure calculations!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="395"/>
        <source>Zadejte název skladové položky!</source>
        <translation>Enter the name of the stock item!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="397"/>
        <source>Dodavatel musí být zadán!</source>
        <translation>The supplier must be entered!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="399"/>
        <source>Záporný stav na skladové kartě není povolen!</source>
        <translation>A negative level on the stock card is not allowed!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_cards.cpp" line="401"/>
        <source>Zadejte počet jednotek v rozsahu 1 až 10000.</source>
        <translation>Enter the number of units in the range 1 to 10000.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="17"/>
        <source>Číselník skupin</source>
        <translation>Groups</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="21"/>
        <source>Název skupiny</source>
        <translation>Group name</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_classes.cpp" line="69"/>
        <source>Záznam nelze smazat. Odkazují se na něj vyúčtované léky.</source>
        <translation>The record cannot be deleted. Billed drugs refer to it.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_classes.cpp" line="71"/>
        <source>Záznam nelze smazat. Odkazují se na něj vyúčtované ostatní položky.</source>
        <translation>The record cannot be deleted. Billed other items refer to it.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_classes.cpp" line="73"/>
        <source>Záznam nelze smazat. Odkazují se na něj vyúčtované prodejky.</source>
        <translation>The record cannot be deleted. Billed sales slips refer to it.</translation>
    </message>
    <message>
        <location filename="../items/procedure_package.cpp" line="156"/>
        <location filename="../items/booking_line.cpp" line="112"/>
        <location filename="../sales/sales_slip.cpp" line="240"/>
        <location filename="../stock/pickers/stock_pick.cpp" line="50"/>
        <source>V režimu sledování stavu množství na skladových kartách</source>
        <translation>In the mode of tracking quantities on stock cards</translation>
    </message>
    <message>
        <location filename="../items/procedure_package.cpp" line="158"/>
        <location filename="../items/booking_line.cpp" line="113"/>
        <location filename="../sales/sales_slip.cpp" line="241"/>
        <location filename="../stock/pickers/stock_pick.cpp" line="52"/>
        <source>nelze vyskladnit větší množství než je na skladové kartě!</source>
        <translation>you cannot issue a larger quantity than there is on the stock card!</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="107"/>
        <location filename="../items/procedure_package.cpp" line="163"/>
        <location filename="../items/booking_line.cpp" line="118"/>
        <location filename="../sales/sales_slip.cpp" line="244"/>
        <location filename="../stock/pickers/stock_pick.cpp" line="56"/>
        <source>Vyskladňujete větší množství než je na skladové kartě.</source>
        <translation>You are issuing a larger quantity than there is on the stock card.</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="108"/>
        <location filename="../items/booking_line.cpp" line="119"/>
        <location filename="../sales/sales_slip.cpp" line="245"/>
        <location filename="../stock/pickers/stock_pick.cpp" line="57"/>
        <source>Na skladové kartě je </source>
        <translation>The stock card holds </translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="109"/>
        <location filename="../items/booking_line.cpp" line="119"/>
        <location filename="../sales/sales_slip.cpp" line="246"/>
        <location filename="../stock/pickers/stock_pick.cpp" line="58"/>
        <source> jednotek.</source>
        <translation> units.</translation>
    </message>
    <message>
        <location filename="../items/procedure_package.cpp" line="164"/>
        <location filename="../items/booking_line.cpp" line="120"/>
        <location filename="../sales/sales_slip.cpp" line="246"/>
        <location filename="../stock/pickers/stock_pick.cpp" line="59"/>
        <source>Mám pokračovat?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../clients/card_merge.cpp" line="103"/>
        <source>Nemáte oprávnění slučovat karty.</source>
        <translation>You are not authorised to merge cards.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient.cpp" line="163"/>
        <source>Před zapsáním nového pacienta se vraťte a vyberte nejdříve majitele.</source>
        <translation>Before entering a new patient, go back and select the owner first.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient.cpp" line="167"/>
        <location filename="../clients/patient_card.cpp" line="227"/>
        <source>Druh musí být zadán.</source>
        <translation>The species must be entered.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient.cpp" line="175"/>
        <location filename="../clients/patient_card.cpp" line="236"/>
        <source>Datum narození musí být zadáno.</source>
        <translation>The date of birth must be entered.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient.cpp" line="177"/>
        <location filename="../clients/patient_card.cpp" line="237"/>
        <source>Pokud jej neznáte použijte přibližné.</source>
        <translation>If you do not know it, use an approximate one.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient.cpp" line="196"/>
        <location filename="../clients/patient_card.cpp" line="263"/>
        <source> je již přiřazeno zviřeti ID: </source>
        <translation> is already assigned to animal ID: </translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="279"/>
        <source>Změny byly úspěšně uloženy do karty pacienta.</source>
        <translation>The changes were saved to the patient card.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="315"/>
        <source>Očkování již bylo vyúčtováno (doklad:</source>
        <translation>The vaccination has already been billed (document:</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="316"/>
        <source>Odčervení již bylo vyúčtováno (doklad:</source>
        <translation>The deworming has already been billed (document:</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="318"/>
        <source>Nelze tudíž smazat.</source>
        <translation>Therefore it cannot be deleted.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="322"/>
        <source>Po vymazání by se mělo ručně vymazat zaučtování v příslušné návštěvě</source>
        <translation>After deletion, the charge in the related visit should be deleted manually,</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="323"/>
        <source>popř. celou návštěvu.</source>
        <translation>or the whole visit.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="336"/>
        <source>Jste si jist(a), že chcete změnit druh chov na domácí chov?</source>
        <translation>Are you sure you want to change the holding type to home keeping?</translation>
    </message>
    <message>
        <location filename="../clients/patient_card.cpp" line="337"/>
        <source>Záznam o chovu a popis zvířat v chovu bude smazán!</source>
        <translation>The holding record and the description of its animals will be deleted!</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="86"/>
        <source>Zadejte číslo zvířete!</source>
        <translation>Enter the animal number!</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="90"/>
        <source>Zadejte identifikaci zvířete!</source>
        <translation>Enter the animal identification!</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="94"/>
        <source>Zadejte popis zvířete!</source>
        <translation>Enter the animal description!</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="98"/>
        <source>Zadejte datum vyřazení zvířete ze stavu!</source>
        <translation>Enter the date the animal was removed from the herd!</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="159"/>
        <source>Seznam zvířat v chovu:</source>
        <translation>List of animals in the herd:</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="166"/>
        <source>cislo      identifikátor        zvíře                narozeno   pohlaví      březost      vyřazeno   poznámka</source>
        <translation>number     identifier           animal               born       sex          pregnancy    removed    note</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals.cpp" line="195"/>
        <source>Seznam zvířat v chovu byl uložen do souboru </source>
        <translation>The list of animals in the herd has been saved to the file </translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="51"/>
        <source>Šablona </source>
        <translation>Template </translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="51"/>
        <source> neexistuje.</source>
        <translation> does not exist.</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="118"/>
        <source>Soubor %1 nelze otevřít: není to dokument ani obrázek.</source>
        <translation>File %1 cannot be opened: it is neither a document nor an image.</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="122"/>
        <source>Soubor %1 nelze otevřít.</source>
        <translation>File %1 cannot be opened.</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="143"/>
        <source>Výsledek pacienta %1 nenalezen!</source>
        <translation>Result of patient %1 not found!</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="158"/>
        <source>Nastavte komunikaci se službou Vettestu!</source>
        <translation>Set up communication with the VetTest service!</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="166"/>
        <source>Soubor %1 nelze přečíst.</source>
        <translation>File %1 cannot be read.</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="173"/>
        <source>Identifikace výsledku</source>
        <translation>Result identification</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab.cpp" line="174"/>
        <source>Zadejte id výsledku/pacienta</source>
        <translation>Enter result/patient ID</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items.cpp" line="121"/>
        <source>Případ tohoto úkonu již neexistuje.</source>
        <translation>The case of this procedure no longer exists.</translation>
    </message>
    <message>
        <location filename="../casecard/ecg_handoff.cpp" line="214"/>
        <location filename="../casecard/ecg_handoff.cpp" line="236"/>
        <source>Chyba při zápisu souboru %1</source>
        <translation>Error writing file %1</translation>
    </message>
    <message>
        <location filename="../casecard/ecg_handoff.cpp" line="231"/>
        <source>Datum narození pacienta není platné datum.</source>
        <translation>The patient&apos;s date of birth is not a valid date.</translation>
    </message>
    <message>
        <location filename="../casecard/ecg_handoff.cpp" line="248"/>
        <source>Nastavte volání prohlížeče DICOMu ve Karmo.ini!</source>
        <translation>Set up the DICOM viewer call in Karmo.ini!</translation>
    </message>
    <message>
        <location filename="../casecard/ecg_handoff.cpp" line="253"/>
        <source>Neplatné číslo studie DICOM: %1</source>
        <translation>Invalid DICOM study number: %1</translation>
    </message>
    <message>
        <location filename="../casecard/travel.cpp" line="33"/>
        <source> a zpět</source>
        <translation> and back</translation>
    </message>
    <message>
        <location filename="../casecard/travel.cpp" line="74"/>
        <location filename="../casecard/visit_items.cpp" line="184"/>
        <source>Návštěva již byla vyúčtována.</source>
        <translation>The visit has already been billed.</translation>
    </message>
    <message>
        <location filename="../casecard/travel.cpp" line="75"/>
        <source>Cestovné nelze přidat!</source>
        <translation>Travel cannot be added!</translation>
    </message>
    <message>
        <location filename="../casecard/travel.cpp" line="79"/>
        <source>Zadefinujte nejdříve vaše vozidla!</source>
        <translation>Define your vehicles first!</translation>
    </message>
    <message>
        <location filename="../casecard/travel.cpp" line="83"/>
        <source>Zadejte počet ujetých kilometrů!</source>
        <translation>Enter the number of kilometres driven!</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items.cpp" line="185"/>
        <source>Záznam nelze přidat!</source>
        <translation>The record cannot be added!</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items.cpp" line="230"/>
        <location filename="../casecard/visit_items.cpp" line="253"/>
        <source>Příplatek</source>
        <translation>Surcharge</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items.cpp" line="231"/>
        <source>Zaúčtovat základní vyšetření (Kč)?</source>
        <translation>Charge the basic examination (CZK)?</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items.cpp" line="254"/>
        <source>Zaúčtovat pohotovostní příplatek (Kč)?</source>
        <translation>Charge the emergency surcharge (CZK)?</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items.cpp" line="332"/>
        <source>Chcete zaúčtovat </source>
        <translation>Do you want to charge </translation>
    </message>
    <message>
        <location filename="../casecard/visit_items.cpp" line="333"/>
        <source> za veterinární úkony?</source>
        <translation> for veterinary procedures?</translation>
    </message>
    <message>
        <location filename="../casecard/visit_operations.cpp" line="161"/>
        <source> není v databázi!</source>
        <translation> is not in the database!</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="150"/>
        <source>      C E N Í K  V E T E R I N Á R N Í CH  Z Á K R O K U</source>
        <translation>      V E T E R I N A R Y  P R O C E D U R E  P R I C E  L I S T</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="152"/>
        <source>název                                                  cena   </source>
        <translation>name                                                   price   </translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="167"/>
        <source>Ceník zákroků byl uložen do souboru </source>
        <translation>The procedure price list was saved to file </translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="198"/>
        <source>Ceník úkonů</source>
        <translation>Procedure price list</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="199"/>
        <source>název položky</source>
        <translation>item name</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="200"/>
        <source>bez DPH</source>
        <translation>excl. VAT</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="169"/>
        <source>Seznam odpisů za období: </source>
        <translation>List of write-offs for the period: </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="171"/>
        <source>název                                       odpis    nákup dodavatel   datum    sklad  důvod</source>
        <translation>name                                        w/off    purch. supplier    date    store  reason</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="192"/>
        <source>položka celkem: </source>
        <translation>item total: </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="192"/>
        <source>  za </source>
        <translation>  for </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="199"/>
        <source>celkem odepsáno za: </source>
        <translation>total written off for: </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="224"/>
        <source>Seznam odpisů za období </source>
        <translation>List of write-offs for the period </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="227"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="227"/>
        <source>položka</source>
        <translation>item</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="228"/>
        <location filename="../items/price_lists.cpp" line="200"/>
        <location filename="../stock/movements/movement_journal.cpp" line="298"/>
        <source>cena</source>
        <translation>price</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="228"/>
        <source>nákup</source>
        <translation>purchase</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="229"/>
        <source>odpis</source>
        <translation>write-off</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="229"/>
        <source>ze stavu</source>
        <translation>previous level</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="230"/>
        <source>důvod</source>
        <translation>reason</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="230"/>
        <source>expirace</source>
        <translation>expiry</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="231"/>
        <source>dodavatel</source>
        <translation>supplier</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="231"/>
        <source>skl.karta</source>
        <translation>stock card</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="232"/>
        <source>sklad</source>
        <translation>stock</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="232"/>
        <source>odepsal</source>
        <translation>written off by</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="270"/>
        <source>datum      položka                                     počet     cena    celkem</source>
        <translation>date       item                                        count     price   total</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="273"/>
        <source>Seznam odběrů zaměstnanců za období: </source>
        <translation>List of staff take-offs for the period: </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs.cpp" line="293"/>
        <source>celkem:</source>
        <translation>total:</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="201"/>
        <source>s DPH</source>
        <translation>incl. VAT</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="214"/>
        <source>Seznam PZT a ostatních materiálů</source>
        <translation>List of medical devices and other materials</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="215"/>
        <source>Název položky</source>
        <translation>Item name</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="215"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="215"/>
        <location filename="../sales/cost_estimate.cpp" line="40"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="216"/>
        <source>Cena s DPH</source>
        <translation>Price incl. VAT</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="216"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="216"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="252"/>
        <source>Pohyby zaúčtovaných úkonů za období: </source>
        <translation>Changes of billed procedures for the period: </translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="255"/>
        <source>datum změny      pohyb majitel              pacient  případ    návšteva      úkon                    celkem     doklad    uživatel </source>
        <translation>date of change   move  owner                patient  case      visit         procedure               total      document  user </translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="274"/>
        <source>pohyby: 0: smazání na kartě případu</source>
        <translation>moves:  0: deleted on the case card</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="275"/>
        <source>        1: oprava  na kartě případu</source>
        <translation>        1: edited  on the case card</translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="276"/>
        <source>        2: zrušení návštěvy        </source>
        <translation>        2: visit cancelled        </translation>
    </message>
    <message>
        <location filename="../items/price_lists.cpp" line="277"/>
        <source>        3: zrušení karty případu   </source>
        <translation>        3: case card cancelled   </translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation.cpp" line="107"/>
        <location filename="../items/procedure_package.cpp" line="509"/>
        <source>Zadejte název úkonu!</source>
        <translation>Enter the procedure name!</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation.cpp" line="109"/>
        <location filename="../items/procedure_package.cpp" line="516"/>
        <source>Pokoušíte se uložit definici úkonu bez lék.zákroku a bez léků!</source>
        <translation>You are trying to save a procedure definition without a medical intervention and without drugs!</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation.cpp" line="110"/>
        <location filename="../items/procedure_package.cpp" line="517"/>
        <source>To nemá smysl.</source>
        <translation>That makes no sense.</translation>
    </message>
    <message>
        <location filename="../items/procedure_package.cpp" line="458"/>
        <source>Neznámý sklad: </source>
        <translation>Unknown warehouse: </translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="59"/>
        <source>Záznam kalkulací nenalezen</source>
        <translation>Calculation record not found!</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="94"/>
        <source>Skladová karta č. </source>
        <translation>Stock card No. </translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="95"/>
        <location filename="../stock/movements/movement_journal.cpp" line="145"/>
        <source> na skladě </source>
        <translation> in store </translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="96"/>
        <source> neexistuje!</source>
        <translation> does not exist!</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="110"/>
        <source>Zboží bude vyskladněno v nulovém množství.</source>
        <translation>The item is going to be issued in zero quantity.</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_fill.cpp" line="112"/>
        <source>Položku opravte individuálně na kartě vkládání léků!</source>
        <translation>Correct the item individually in the drug entry form!</translation>
    </message>
    <message>
        <location filename="../items/line_correction.cpp" line="145"/>
        <location filename="../casecard/travel.cpp" line="99"/>
        <source>Vykazujete položku s nulovou sazbou DPH.</source>
        <translation>You are booking an item with a zero VAT rate.</translation>
    </message>
    <message>
        <location filename="../items/line_correction.cpp" line="146"/>
        <location filename="../casecard/travel.cpp" line="100"/>
        <source>Vykazujete položku s jinou sazbou DPH než </source>
        <translation>You are booking an item with a VAT rate other than </translation>
    </message>
    <message>
        <location filename="../items/line_correction.cpp" line="147"/>
        <location filename="../casecard/travel.cpp" line="101"/>
        <source>Chcete jí zaúčtovat?</source>
        <translation>Do you want to book it?</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="221"/>
        <source>Soubor%1 nelze přečíst ani zapsat. Zkontrolujte, že je dostupný, že k němu máte práva a že na disku je místo, a akci opakujte.</source>
        <translation>The file%1 can be neither read nor written. Check that it is available, that you have rights to it and that there is space on the disk, and repeat the action.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="225"/>
        <source>Soubor%1 se nepodařilo přepsat. Zavřete program, který jej používá, a akci opakujte.</source>
        <translation>The file%1 could not be overwritten. Close the program that is using it and repeat the action.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="229"/>
        <source>Archiv zálohy nelze přečíst. Zkontrolujte, že soubor archivu existuje a disk nebo síťová složka s ním je dostupná, a akci opakujte.</source>
        <translation>The backup archive cannot be read. Check that the archive file exists and that the disk or network folder holding it is available, and repeat the action.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="233"/>
        <source>Do archivu zálohy nelze zapisovat. Zkontrolujte, že na cílovém disku je místo a máte do složky právo zápisu, nebo zvolte jiné místo zálohy.</source>
        <translation>The backup archive cannot be written. Check that there is space on the target disk and that you have the right to write to the folder, or choose another backup location.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="237"/>
        <source>Soubor není archiv zálohy tohoto programu, nebo je poškozený či neúplný. Vyberte jiný soubor zálohy.</source>
        <translation>The file is not a backup archive of this program, or it is damaged or incomplete. Choose another backup file.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="241"/>
        <source>Data v archivu zálohy jsou poškozená (nelze je rozbalit). Použijte jinou zálohu.</source>
        <translation>The data in the backup archive are damaged (they cannot be unpacked). Use another backup.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="243"/>
        <source>Seznam zálohovaných souborů nelze uložit. Zkontrolujte místo na disku a zálohu opakujte.</source>
        <translation>The list of backed-up files cannot be saved. Check the space on the disk and repeat the backup.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="247"/>
        <source>Archivace skončila chybou %1. Akci opakujte; trvá-li chyba, kontaktujte technickou podporu.</source>
        <translation>Archiving ended with error %1. Repeat the action; if the error persists, contact technical support.</translation>
    </message>
    <message>
        <location filename="../core/service/database_backup.cpp" line="254"/>
        <source>Vložte disk číslo %1 archivu zálohy a pokračujte tlačítkem OK. Tlačítkem Storno archivaci ukončíte.</source>
        <translation>Insert disk number %1 of the backup archive and continue with the OK button. The Cancel button ends the archiving.</translation>
    </message>
    <message>
        <source>není to soubor</source>
        <translation type="vanished">it is not a file</translation>
    </message>
    <message>
        <source>chybí právo jej číst</source>
        <translation type="vanished">you lack the right to read it</translation>
    </message>
    <message>
        <source>čtení selhalo</source>
        <translation type="vanished">reading it failed</translation>
    </message>
    <message>
        <source>obsahuje nulové bajty, není to textový soubor</source>
        <translation type="vanished">it contains zero bytes, it is not a text file</translation>
    </message>
    <message>
        <source>na řádku %1 chybí &apos;]&apos; za názvem oddílu</source>
        <translation type="vanished">the &apos;]&apos; after the section name is missing on line %1</translation>
    </message>
    <message>
        <source>Soubor s hesly %1 nelze použít: %2. Program se proto k databázovému serveru nepřihlásí žádným uloženým heslem. Opravte soubor, nebo jej obnovte ze zálohy (oddíl [database], klíč password), a spusťte program znovu.</source>
        <translation type="vanished">The password file %1 cannot be used: %2. The program will therefore not log in to the database server with any stored password. Repair the file, or restore it from a backup (section [database], key password), and start the program again.</translation>
    </message>
    <message>
        <source>Soubor s hesly %1 mohli číst i jiní uživatelé počítače; nyní jej smí číst jen jeho vlastník. Pracují-li na počítači i jiní lidé, změňte hesla, která soubor obsahuje.</source>
        <translation type="vanished">The password file %1 could be read by other users of the computer too; now only its owner may read it. If other people also work on the computer, change the passwords the file holds.</translation>
    </message>
    <message>
        <source>Soubor s hesly %1 mohou číst i jiní uživatelé počítače a program jim to nemohl zakázat. Nastavte souboru práva jen pro jeho vlastníka (chmod 600) a změňte hesla, která obsahuje.</source>
        <translation type="vanished">The password file %1 can be read by other users of the computer too, and the program could not forbid it. Set the file&apos;s rights for its owner only (chmod 600) and change the passwords it holds.</translation>
    </message>
    <message>
        <location filename="../invoicing/settings_right.cpp" line="14"/>
        <location filename="../invoicing/document_posting.cpp" line="513"/>
        <source>Nemáte oprávnění pro tuto operaci!</source>
        <translation>You are not authorised for this operation!</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_agendas.cpp" line="15"/>
        <source>Účetní rok musí být v rozmezí %1 až %2.</source>
        <translation>The accounting year must lie between %1 and %2.</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_agendas.cpp" line="17"/>
        <source>Měsíc změny musí být v rozmezí 1 až 12.</source>
        <translation>The month of the change must lie between 1 and 12.</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_agendas.cpp" line="20"/>
        <source>Sazba daně musí být v rozmezí 0 až 100 %.</source>
        <translation>A VAT rate must lie between 0 and 100 %.</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_agendas.cpp" line="25"/>
        <source>Pro tento rok a měsíc už účetní agenda existuje.</source>
        <translation>An accounting agenda for this year and month already exists.</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_agendas.cpp" line="118"/>
        <source>Sazby daně nesmí být shodné!</source>
        <translation>VAT rates may not be the same!</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_note_numbers.cpp" line="18"/>
        <source>Číslo dodacího listu </source>
        <translation>Delivery note number </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_note_numbers.cpp" line="18"/>
        <source> už má jiná návštěva.</source>
        <translation> is already held by another visit.</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_note_numbers.cpp" line="77"/>
        <source>Číslo dodacího listu musí být celé čislo</source>
        <translation>The delivery note number must be a whole number</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_note_numbers.cpp" line="137"/>
        <source>Návštěva dodacího listu </source>
        <translation>The visit of delivery note </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_note_numbers.cpp" line="138"/>
        <source> už má jiný dodací list nebo byla smazána.</source>
        <translation> already has another delivery note or was deleted.</translation>
    </message>
    <message>
        <location filename="../invoicing/invoice_draft.cpp" line="90"/>
        <location filename="../sales/sales_slip.cpp" line="374"/>
        <source>nulová (0%)</source>
        <translation>zero (0%)</translation>
    </message>
    <message>
        <location filename="../invoicing/invoice_draft.cpp" line="91"/>
        <location filename="../sales/sales_slip.cpp" line="374"/>
        <source>snížená (</source>
        <translation>reduced (</translation>
    </message>
    <message>
        <location filename="../invoicing/invoice_draft.cpp" line="93"/>
        <location filename="../sales/sales_slip.cpp" line="375"/>
        <source>základní (</source>
        <translation>standard (</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate.cpp" line="40"/>
        <location filename="../invoicing/invoice_draft.cpp" line="95"/>
        <location filename="../sales/sales_slip.cpp" line="375"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../invoicing/invoice_draft.cpp" line="119"/>
        <source>Klientovi byla poskytnuta </source>
        <translation>The client was given a </translation>
    </message>
    <message>
        <location filename="../invoicing/invoice_draft.cpp" line="119"/>
        <source>% sleva na úkony.</source>
        <translation>% discount on services.</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_rules.cpp" line="247"/>
        <location filename="../sales/sales_slip.cpp" line="284"/>
        <source>Aktuální kurs = </source>
        <translation>Current rate = </translation>
    </message>
    <message>
        <location filename="../invoicing/payment_rules.cpp" line="247"/>
        <location filename="../sales/sales_slip.cpp" line="284"/>
        <source> Kč/Euro</source>
        <translation> CZK/EUR</translation>
    </message>
    <message>
        <location filename="../sales/sales_commands.cpp" line="24"/>
        <source>Vložte nejdříve majitele do kartotéky.</source>
        <translation>Put an owner into the card index first.</translation>
    </message>
    <message>
        <location filename="../sales/sales_commands.cpp" line="28"/>
        <source>Založte nejdříve pacientovi aktuálního majitele kartu.</source>
        <translation>Create a card for the current owner&apos;s patient first.</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="83"/>
        <source>Pro doúčtování smí být karta případu otevřena jen na aktuálním počítači.</source>
        <translation>For charging the remainder, the case card may be open on this computer only.</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="84"/>
        <source>Zavřete nejprve kartu případu na klientech </source>
        <translation>First close the case card on the clients </translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="85"/>
        <location filename="../casecard/charging.cpp" line="88"/>
        <source> a operaci opakujte.</source>
        <translation> and repeat the operation.</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="86"/>
        <source>Pro účtování smí být navštěva otevřena jen na aktuálním počítači.</source>
        <translation>For charging, the visit may be open on this computer only.</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="87"/>
        <source>Zavřete nejprve návštěvu na klientech </source>
        <translation>First close the visit on the clients </translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="94"/>
        <source>Ošetřující lékař </source>
        <translation>Attending vet </translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="95"/>
        <source> je rozdílný od přihlášeného uživatele </source>
        <translation> differs from the logged-in user </translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="97"/>
        <source>Zavřete kartu případu a otevřete ho jako ošetřující lékař!</source>
        <translation>Close the case card and open it as the attending vet!</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="165"/>
        <location filename="../invoicing/composer_commands.cpp" line="111"/>
        <source>Nastavení čísla dodacího listu</source>
        <translation>Delivery note number</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="188"/>
        <source>Uložit čísla dodacích listů?</source>
        <translation>Save the numbers of the delivery notes?</translation>
    </message>
    <message>
        <location filename="../casecard/charging.cpp" line="188"/>
        <location filename="../invoicing/composer_commands.cpp" line="123"/>
        <source>Uložit číslo dodacího listu?</source>
        <translation>Save the number of the delivery note?</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_posting.cpp" line="57"/>
        <source>Skladová karta položky </source>
        <translation>The stock card of the item </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_posting.cpp" line="57"/>
        <source> už neexistuje.</source>
        <translation> no longer exists.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_posting.cpp" line="58"/>
        <source>Prodejka nebyla zaúčtována.</source>
        <translation>The sales slip has not been posted.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_posting.cpp" line="114"/>
        <source>Nelze uložit číslo dokladu.</source>
        <translation>The document number cannot be saved.</translation>
    </message>
    <message>
        <location filename="../invoicing/document_posting.cpp" line="144"/>
        <source>Návštěvu ze dne </source>
        <translation>The visit of </translation>
    </message>
    <message>
        <location filename="../invoicing/document_posting.cpp" line="144"/>
        <source> mezitím vyúčtovala jiná stanice.</source>
        <translation> has been billed by another workstation meanwhile.</translation>
    </message>
    <message>
        <location filename="../invoicing/document_posting.cpp" line="145"/>
        <source>Doklad nebyl zaúčtován, zavřete okno a vystavte doklad znovu.</source>
        <translation>The document has not been posted; close the window and issue the document again.</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="132"/>
        <location filename="../stock/movements/habit_forming_book.cpp" line="135"/>
        <source>Položka byla ve zvoleném období bez pohybu.</source>
        <translation>The item had no movements in the chosen period.</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="137"/>
        <source>Položka nemá záznamy o pohybech.</source>
        <translation>The item has no movement records.</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="161"/>
        <source>Evidenční kniha skladových položek s návykovými látkami na skladě </source>
        <translation>Register book of stock items with habit-forming substances in store </translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="162"/>
        <source> za období </source>
        <translation> for the period </translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="166"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="166"/>
        <source>Dodavatel</source>
        <translation>Dodavatel</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="167"/>
        <source>Šarže</source>
        <translation>Batch</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="167"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="168"/>
        <source>EAN</source>
        <translation>EAN</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="168"/>
        <source>Jedn./balení</source>
        <translation>Units/pack</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="169"/>
        <source>Jednotka</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="169"/>
        <source>Poč.stav</source>
        <translation>Opening</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="170"/>
        <source>Kon.stav</source>
        <translation>Closing</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="170"/>
        <source>Příjem</source>
        <translation>Receipts</translation>
    </message>
    <message>
        <location filename="../stock/movements/habit_forming_book.cpp" line="171"/>
        <source>Výdej</source>
        <translation>Issues</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="23"/>
        <source>pohyby: 0: vytvoření nebo inicializace skladové karty (datum inicializace)</source>
        <translation>movements: 0: stock card created or initialised (date of initialisation)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="24"/>
        <source>        1: dodávka na sklad z diskety                 (datum načtení dodávky)</source>
        <translation>        1: delivery to store from a diskette         (date the delivery was read)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="26"/>
        <source>        2: dodávka na sklad ze seznamu skl. karet     (datum příjmu na kartu)</source>
        <translation>        2: delivery to store from the stock card list (date of receipt onto the card)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="28"/>
        <source>        3: oprava na skladové kartě                   (datum opravy na kartě)</source>
        <translation>        3: correction on the stock card               (date of the correction)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="30"/>
        <source>        4: zrušení skladové karty                     (datum zrušení karty)</source>
        <translation>        4: stock card deleted                         (date the card was deleted)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="31"/>
        <source>        5: zrušení zaúčtování prodejky                (cas vystavení prodejky)</source>
        <translation>        5: sales slip posting cancelled               (time the slip was issued)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="33"/>
        <source>        6: zrušení karty případu                      (datum otevření případu)</source>
        <translation>        6: case card deleted                          (date the case was opened)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="35"/>
        <source>        7: zrušení návštěvy                           (datum návštěvy)</source>
        <translation>        7: visit deleted                              (date of the visit)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="36"/>
        <source>        8: oprava nebo zrušení léku na kartě případu  (datum návštěvy)</source>
        <translation>        8: drug changed or deleted on the case card   (date of the visit)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="37"/>
        <source>        9: oprava nebo zrušení pzt na kartě případu   (datum návštěvy)</source>
        <translation>        9: material changed or deleted on the case card (date of the visit)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="38"/>
        <source>        10: účtování na prodejku                      (datum prodeje)</source>
        <translation>        10: sold on a sales slip                      (date of sale)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="39"/>
        <source>        11: účtování ze skladu v rámci návštěvy na kartu případu (datum návštěvy)</source>
        <translation>        11: charged from stock at a visit on the case card       (date of the visit)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="41"/>
        <source>        12: účtování v rámci očkování                            (datum očkování)</source>
        <translation>        12: charged with a vaccination                           (date of vaccination)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="43"/>
        <source>        13: účtování v rámci hromadného zaúčtování               (datum návštěvy)</source>
        <translation>        13: charged in a collective charging                     (date of the visit)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="45"/>
        <source>        14: odpis na skladové kartě                   (datum odpisu z karty)</source>
        <translation>        14: write-off on the stock card               (date of the write-off)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="47"/>
        <source>        15: vrácení odpisu na skladovou kartu         (datum vrácení odpisu na kartu)</source>
        <translation>        15: write-off returned to the stock card      (date the write-off was returned)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="49"/>
        <source>        16: převod na jiný sklad                      (datum převodu)</source>
        <translation>        16: transfer to another store                 (date of the transfer)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="50"/>
        <source>        17: převod z jiného skladu                    (datum převodu)</source>
        <translation>        17: transfer from another store               (date of the transfer)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="51"/>
        <source>        18: zrušení dodávky na sklad                  (datum zrušení)</source>
        <translation>        18: delivery to store cancelled               (date of cancelling)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="52"/>
        <source>        19: převod na/z externího skladu              (datum převodu)</source>
        <translation>        19: transfer to/from an outside store         (date of the transfer)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="53"/>
        <source>        20: oprava dodávky na sklad                   (datum opravy)</source>
        <translation>        20: delivery to store corrected               (date of the correction)</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="54"/>
        <source>pozn.: V závorce je uveden význam data relace.</source>
        <translation>note: The meaning of the related date is given in brackets.</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="122"/>
        <source>Seznam pohybů byl uložen do souboru </source>
        <translation>The list of movements was saved to the file </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="145"/>
        <source>Pohyby na skladové kartě </source>
        <translation>Movements of stock card </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="146"/>
        <source>za období: </source>
        <translation>for the period: </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="148"/>
        <source> karta    datum změny      pův.stav      změna   pohyb    doklad    odp       uživatel       datum relace     poznámka</source>
        <translation> card     date of change   prev.level     change   kind     document  w/o       user           related date     note</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="156"/>
        <source>Celkem pohyby na kartě </source>
        <translation>Total movements of card </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="157"/>
        <source>na skladě </source>
        <translation>in store </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="172"/>
        <source>Pohyby na skladových kartách za období: </source>
        <translation>Movements of stock cards for the period: </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="175"/>
        <source>  karta   datum změny      pův.stav      změna   pohyb    doklad    odp       uživatel       datum relace     poznámka</source>
        <translation>  card    date of change   prev.level     change   kind     document  w/o       user           related date     note</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="283"/>
        <source>Sumarizace pohybů za období </source>
        <translation>Summary of movements for the period </translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="289"/>
        <source>Prodeje</source>
        <translation>Sales</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="289"/>
        <source>Nákupy</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="290"/>
        <source>Převody</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="290"/>
        <source>Odpisy</source>
        <translation>Write-offs</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="291"/>
        <source>Opravy</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <location filename="../stock/movements/movement_journal.cpp" line="297"/>
        <source>ks</source>
        <translation>pcs</translation>
    </message>
    <message>
        <location filename="../invoicing/composer_commands.cpp" line="92"/>
        <source>Navržené číslo mezitím použila jiná stanice, doklad byl zaúčtován pod číslem </source>
        <translation>Another workstation has used the proposed number meanwhile; the document was posted under number </translation>
    </message>
</context>
<context>
    <name>karmo::AddressCodeListTexts</name>
    <message>
        <location filename="../clients/postcodes.cpp" line="58"/>
        <source>Seznam okresů</source>
        <translation>List of districts</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="62"/>
        <source>Vyberte okres</source>
        <translation>Select a district</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="66"/>
        <source>Vyberte ze seznamu okresů!</source>
        <translation>Select from the list of districts!</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="71"/>
        <location filename="../clients/postcodes.cpp" line="78"/>
        <source>Poštovní směrovací čísla pro </source>
        <translation>Postcodes for </translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="71"/>
        <location filename="../clients/postcodes.cpp" line="72"/>
        <source> byla načtena.</source>
        <translation> have been loaded.</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="72"/>
        <location filename="../clients/postcodes.cpp" line="79"/>
        <source>Katastrální čísla okresu </source>
        <translation>Cadastral numbers of district </translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="78"/>
        <location filename="../clients/postcodes.cpp" line="79"/>
        <source> se načetla jen zčásti.</source>
        <translation> were loaded only partially.</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="80"/>
        <source>Nenačteno záznamů: </source>
        <translation>Records not loaded: </translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="85"/>
        <source>Chcete okres </source>
        <translation>Do you really want to remove district </translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="85"/>
        <source> opravdu odebrat z číselníku?</source>
        <translation> from the code list?</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="86"/>
        <source>Chcete </source>
        <translation>Do you really want to remove the </translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="86"/>
        <source> okres opravdu odebrat z číselníku?</source>
        <translation> district from the code list?</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="91"/>
        <source>Okres </source>
        <translation>District </translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="91"/>
        <source> byl odebrán z číselníku.</source>
        <translation> has been removed from the code list.</translation>
    </message>
    <message>
        <location filename="../clients/postcodes.cpp" line="92"/>
        <source> okres byl odebrán z číselníku.</source>
        <translation> district has been removed from the code list.</translation>
    </message>
</context>
<context>
    <name>karmo::AnimalListWindow</name>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="100"/>
        <source>F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y</source>
        <translation>F I L T E R E D  L I S T  F R O M  T H E  R E C O R D S</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="114"/>
        <source>Seznam byl uložen do souboru </source>
        <translation>The list was saved to file </translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="163"/>
        <source>Filtrovaný seznam z kartotéky</source>
        <translation>Filtered list from the records</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="171"/>
        <source>č.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="192"/>
        <source>Celkem nalezeno záznamů:</source>
        <translation>Total records found:</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="201"/>
        <source>Sestaveno:</source>
        <translation>Compiled:</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="205"/>
        <source>Strana:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="376"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="384"/>
        <source>Filtr</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="385"/>
        <source>zobrazí okno pro zadání kritéria výběru záznamů</source>
        <translation>shows a window for entering record selection criteria</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="386"/>
        <source>Nulovat filtr</source>
        <translation>Reset filter</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="387"/>
        <source>vynuluje podmínky a zobrazí celý seznam</source>
        <translation>resets the conditions and shows the whole list</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="388"/>
        <source>jen živé</source>
        <translation>living only</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="395"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="395"/>
        <source>tisk seznamu</source>
        <translation>print the list</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="396"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="397"/>
        <source>export seznamu do textového souboru</source>
        <translation>export the list to a text file</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="398"/>
        <source>Export XLS</source>
        <translation>Export XLS</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="399"/>
        <source>export seznamu do XLS souboru</source>
        <translation>export the list to an XLS file</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="400"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="412"/>
        <source>parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce</source>
        <translation>set the sorting and search parameter by clicking the header of the desired column</translation>
    </message>
</context>
<context>
    <name>karmo::CardIndex</name>
    <message>
        <location filename="../clients/card_index.cpp" line="63"/>
        <source> př: </source>
        <translation> case: </translation>
    </message>
</context>
<context>
    <name>karmo::CardIndexPanel</name>
    <message>
        <location filename="../clients/card_index_panel.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="234"/>
        <source>Majitelé:</source>
        <translation>Owners:</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="37"/>
        <location filename="../clients/card_index_panel.ui" line="99"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="235"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="241"/>
        <source>Nový</source>
        <translation>New</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="44"/>
        <location filename="../clients/card_index_panel.ui" line="106"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="236"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="242"/>
        <source>Karta</source>
        <translation>Card</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="51"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="237"/>
        <source>Štítek</source>
        <translation>Label</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="238"/>
        <source>Vizitka</source>
        <translation>Contact card</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="85"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="239"/>
        <source>Pacienti:</source>
        <translation>Patients:</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="92"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="240"/>
        <source>sestupně</source>
        <translation>descending</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="113"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="243"/>
        <source>Dokumentace</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="120"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="244"/>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="147"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="245"/>
        <source>Případy:</source>
        <translation>Cases:</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="154"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="246"/>
        <source>Nový případ</source>
        <translation>New case</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="161"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="247"/>
        <source>Nová návštěva</source>
        <translation>New visit</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="168"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="248"/>
        <source>Karta případu</source>
        <translation>Case card</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.ui" line="175"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_index_panel.h" line="249"/>
        <source>Nová st.zak.</source>
        <translation>New state order</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="52"/>
        <source>Příjmeni/Firma</source>
        <translation>Surname/Company</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="53"/>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="56"/>
        <source>ČP</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="57"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="59"/>
        <source>Pozn.</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="60"/>
        <source>Kat.</source>
        <translation>Cat.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="61"/>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="62"/>
        <source>Mobil</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="63"/>
        <source>Evidován</source>
        <translation>Registered</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="64"/>
        <source>Karta č.</source>
        <translation>Card no.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="65"/>
        <source>Neuhrazeno</source>
        <translation>Unpaid</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="69"/>
        <location filename="../clients/card_index_panel.cpp" line="472"/>
        <source>RFID / registrační č.</source>
        <translation>RFID / registration no.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="70"/>
        <source>Druh </source>
        <translation>Species </translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="71"/>
        <source>Plemeno / Farma</source>
        <translation>Breed / Farm</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="72"/>
        <source>Jméno / Stáj</source>
        <translation>Name / Stable</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="73"/>
        <source>Ident.</source>
        <translation>Ident.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="74"/>
        <source>Datum nar.</source>
        <translation>Birth date</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="75"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="76"/>
        <location filename="../clients/card_index_panel.cpp" line="472"/>
        <source>Lyssetka</source>
        <translation>Rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="77"/>
        <source>Tetovací číslo</source>
        <translation>Tattoo no.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="78"/>
        <source>Barva </source>
        <translation>Colour </translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="79"/>
        <source>Životní číslo</source>
        <translation>Life number</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="83"/>
        <source>Otevřeno</source>
        <translation>Opened</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="84"/>
        <source>Uzavřeno</source>
        <translation>Closed</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="85"/>
        <source>Diagnóza</source>
        <translation>Diagnosis</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="87"/>
        <source>Referent</source>
        <translation>Referrer</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="88"/>
        <source>Identifikátor</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="418"/>
        <location filename="../clients/card_index_panel.cpp" line="471"/>
        <source>Č.pacienta</source>
        <translation>Patient no.</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="420"/>
        <location filename="../clients/card_index_panel.cpp" line="472"/>
        <source>Umístění</source>
        <translation>Location</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="428"/>
        <source>Ušní číslo</source>
        <translation>Ear number</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="621"/>
        <source>Řadit dle typu případu</source>
        <translation>Sort by case type</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="622"/>
        <source>Řadit dle data uzavření případu</source>
        <translation>Sort by case closing date</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="623"/>
        <source>Změnit datum otevření případu</source>
        <translation>Change case opening date</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="624"/>
        <source>Vakcinace</source>
        <translation>Vaccinations</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="625"/>
        <source>Hospitalizace</source>
        <translation>Hospitalisation</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="626"/>
        <source>Hotel</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="627"/>
        <source>Smazat případ</source>
        <translation>Delete case</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="628"/>
        <source>Sloučit majitele</source>
        <translation>Merge owners</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="629"/>
        <source>Sloučit pacienty</source>
        <translation>Merge patients</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="630"/>
        <source>Sloučit případy</source>
        <translation>Merge cases</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="631"/>
        <location filename="../clients/card_index_panel.cpp" line="632"/>
        <source>Smazat kartu</source>
        <translation>Delete card</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="637"/>
        <source>Přehled fakturace</source>
        <translation>Invoicing overview</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="638"/>
        <source>První výzva</source>
        <translation>First reminder</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="639"/>
        <source>Druhá výzva</source>
        <translation>Second reminder</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="640"/>
        <source>Kalkulace vyúčtovaných položek</source>
        <translation>Calculation of billed items</translation>
    </message>
    <message>
        <location filename="../clients/card_index_panel.cpp" line="641"/>
        <source>Kalkulace všech položek</source>
        <translation>Calculation of all items</translation>
    </message>
</context>
<context>
    <name>karmo::CaseDocumentationReport</name>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="49"/>
        <source>vyléčeno</source>
        <translation>cured</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="50"/>
        <source>nedoléčeno</source>
        <translation>not fully cured</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="51"/>
        <source>exitus</source>
        <translation>exitus</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="52"/>
        <source>eutanasie</source>
        <translation>euthanasia</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="53"/>
        <source>uspokojivě</source>
        <translation>satisfactory</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="54"/>
        <source>infaustní</source>
        <translation>poor</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="55"/>
        <source>dubiózně</source>
        <translation>guarded</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="56"/>
        <source>hospitalizace</source>
        <translation>hospitalization</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="57"/>
        <source>předáno</source>
        <translation>referred</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="58"/>
        <source>uzavřeno</source>
        <translation>closed</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="181"/>
        <source>Farma: </source>
        <translation>Farm: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="181"/>
        <source>  Stáj: </source>
        <translation>  Stable: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="195"/>
        <source>Dat. nar: </source>
        <translation>DOB: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="196"/>
        <source>pohlaví: </source>
        <translation>sex: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="198"/>
        <location filename="../casecard/case_documentation.cpp" line="352"/>
        <source>RFID: </source>
        <translation>RFID: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="199"/>
        <location filename="../casecard/case_documentation.cpp" line="354"/>
        <source>barva: </source>
        <translation>colour: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="200"/>
        <location filename="../casecard/case_documentation.cpp" line="356"/>
        <source>tet.číslo: </source>
        <translation>tattoo no.: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="201"/>
        <location filename="../casecard/case_documentation.cpp" line="359"/>
        <source>lysetka: </source>
        <translation>blaze: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="220"/>
        <source>, IČ:</source>
        <translation>, Reg. No.:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="222"/>
        <source>, DIČ:</source>
        <translation>, VAT ID:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="224"/>
        <source>, tel:</source>
        <translation>, tel:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="241"/>
        <location filename="../casecard/case_documentation.cpp" line="426"/>
        <source>Lékařská dokumentace</source>
        <translation>Medical records</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="243"/>
        <source>Lékařská dokumentace k případu </source>
        <translation>Medical records for case </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="248"/>
        <source>Pacient:</source>
        <translation>Patient:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="259"/>
        <source>Majitel:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="270"/>
        <source>Dg. případu:</source>
        <translation>Case Dx:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="272"/>
        <source>váha:</source>
        <translation>weight:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="274"/>
        <source>hodnocení:</source>
        <translation>assessment:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="277"/>
        <source>lék. záznam:</source>
        <translation>med. record:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="278"/>
        <location filename="../casecard/case_documentation.cpp" line="385"/>
        <source>použitá léčiva:</source>
        <translation>drugs used:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="279"/>
        <source>Identifikace:</source>
        <translation>Identification:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="285"/>
        <location filename="../casecard/case_documentation.cpp" line="387"/>
        <source> dávka=</source>
        <translation> dose=</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="296"/>
        <source>Výsledky vyšetření:</source>
        <translation>Examination results:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="307"/>
        <source>Příští návštěva:</source>
        <translation>Next visit:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="313"/>
        <source>Ošetřující lékař:</source>
        <translation>Attending vet:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="323"/>
        <source>Vytištěno: </source>
        <translation>Printed: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="327"/>
        <source>Strana: </source>
        <translation>Page: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="349"/>
        <source>datum narození: </source>
        <translation>date of birth: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="350"/>
        <source>pohlavi: </source>
        <translation>sex: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="360"/>
        <source>Pacient: </source>
        <translation>Patient: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="364"/>
        <source>Pozor: </source>
        <translation>Warning: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="365"/>
        <source>Majitel: </source>
        <translation>Owner: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="371"/>
        <source>hodnocení: </source>
        <translation>assessment: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="372"/>
        <source>hodnocení</source>
        <translation>assessment</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="377"/>
        <source>lék. záznam:     váha: </source>
        <translation>clinical record:     weight: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="378"/>
        <source>lék. záznam:    váha: </source>
        <translation>med. record:    weight: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="391"/>
        <source>vakcinace:</source>
        <translation>vaccination:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="398"/>
        <source>laboratorní výsledky:</source>
        <translation>laboratory results:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="400"/>
        <source>výsledky:</source>
        <translation>results:</translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="413"/>
        <source>Příští návštěva: </source>
        <translation>Next visit: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="411"/>
        <source>Ošetřující lékař: </source>
        <translation>Attending vet: </translation>
    </message>
    <message>
        <location filename="../casecard/case_documentation.cpp" line="436"/>
        <source>Dokumentace byla uložena do souboru </source>
        <translation>The records were saved to file </translation>
    </message>
</context>
<context>
    <name>karmo::CaseImagesPanel</name>
    <message>
        <location filename="../casecard/case_images_panel.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_images_panel.h" line="97"/>
        <source>Obrazové výsledky k případu</source>
        <translation>Image results for the case</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_images_panel.h" line="99"/>
        <source>přidat obrázek do kartotéky</source>
        <translation>add an image to the records</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_images_panel.h" line="102"/>
        <source>opravit kartu obrázku</source>
        <translation>edit the image card</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_images_panel.h" line="105"/>
        <source>vyjmout obrázek z kartotéky</source>
        <translation>remove the image from the records</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="95"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="101"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="103"/>
        <source>Popis obrázku</source>
        <translation>Image description</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="104"/>
        <source>Soubor</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../casecard/case_images_panel.cpp" line="162"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::CaseLabRequestsPage</name>
    <message>
        <location filename="../casecard/case_lab_requests_page.cpp" line="27"/>
        <source>Vydané žádanky k případu</source>
        <translation>Lab requests issued for the case</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.cpp" line="28"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.cpp" line="117"/>
        <source>interní</source>
        <translation>internal</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_requests_page.cpp" line="161"/>
        <source>Jste si jist(a), že chcete smazat vybraný záznam?</source>
        <translation>Are you sure you want to delete the selected record?</translation>
    </message>
</context>
<context>
    <name>karmo::CaseLabResultsPage</name>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="30"/>
        <source>Datum </source>
        <translation>Date </translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="36"/>
        <source>Nazev </source>
        <translation>Name </translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="37"/>
        <source>TYP</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="72"/>
        <source>seznam vybraných výsledků</source>
        <translation>list of selected results</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="73"/>
        <source>porovnání vybraných numerických výsledků</source>
        <translation>comparison of selected numeric results</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="74"/>
        <source>porovnání vybraných nenumerických výsledků</source>
        <translation>comparison of selected non-numeric results</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="75"/>
        <source>export porovnání vybraných numerických výsledků do XLS</source>
        <translation>export comparison of selected numeric results to XLS</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="75"/>
        <source>moč</source>
        <translation>urine</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="85"/>
        <source>Nový výsledek</source>
        <translation>New result</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="86"/>
        <source>Připojit výsledek</source>
        <translation>Attach result</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="87"/>
        <source>Seznam výsledků</source>
        <translation>Result list</translation>
    </message>
    <message>
        <location filename="../casecard/case_lab_results_panel.cpp" line="202"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::Credentials</name>
    <message>
        <location filename="../core/settings/credentials.cpp" line="89"/>
        <source>Soubor s hesly %1 nelze použít: %2. Program se proto k databázovému serveru nepřihlásí žádným uloženým heslem. Opravte soubor, nebo jej obnovte ze zálohy (oddíl [database], klíč password), a spusťte program znovu.</source>
        <translation>The password file %1 cannot be used: %2. The program will therefore not log in to the database server with any stored password. Repair the file, or restore it from a backup (section [database], key password), and start the program again.</translation>
    </message>
    <message>
        <location filename="../core/settings/credentials.cpp" line="98"/>
        <source>Soubor s hesly %1 mohli číst i jiní uživatelé počítače; nyní jej smí číst jen jeho vlastník. Pracují-li na počítači i jiní lidé, změňte hesla, která soubor obsahuje.</source>
        <translation>The password file %1 could be read by other users of the computer too; now only its owner may read it. If other people also work on the computer, change the passwords the file holds.</translation>
    </message>
    <message>
        <location filename="../core/settings/credentials.cpp" line="103"/>
        <source>Soubor s hesly %1 mohou číst i jiní uživatelé počítače a program jim to nemohl zakázat. Nastavte souboru práva jen pro jeho vlastníka (chmod 600) a změňte hesla, která obsahuje.</source>
        <translation>The password file %1 can be read by other users of the computer too, and the program could not forbid it. Set the file&apos;s rights for its owner only (chmod 600) and change the passwords it holds.</translation>
    </message>
</context>
<context>
    <name>karmo::DeliveryNoteReport</name>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="47"/>
        <source>IČ: </source>
        <translation>IČ: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="49"/>
        <source>   DIČ: </source>
        <translation>   DIČ: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="50"/>
        <source>tel.:</source>
        <translation>tel.:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="58"/>
        <source>Farma: </source>
        <translation>Farma: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="58"/>
        <source>  Stáj: </source>
        <translation>  Stáj: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="59"/>
        <source>Pacient: </source>
        <translation>Pacient: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="65"/>
        <source>, RFID: </source>
        <translation>, RFID: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="67"/>
        <source>, PID: </source>
        <translation>, PID: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="107"/>
        <source>Dodací list za veterinární ošetření z </source>
        <translation>Dodací list za veterinární ošetření z </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="110"/>
        <source>číslo:</source>
        <translation>číslo:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="115"/>
        <source>Dodavatel</source>
        <translation>Dodavatel</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="120"/>
        <source>IČ:</source>
        <translation>IČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="122"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="124"/>
        <source>Tel:</source>
        <translation>Tel:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="126"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="128"/>
        <source>Ord.doba:</source>
        <translation>Ord.doba:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="132"/>
        <source>Odběratel</source>
        <translation>Odběratel</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="157"/>
        <source>Doklad vystavil: </source>
        <translation>Doklad vystavil: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="160"/>
        <source>Pozn.: všechny cenové položky jsou kalkulovány v </source>
        <translation>Pozn.: všechny cenové položky jsou kalkulovány v </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="163"/>
        <source>Ošetřující lékař: </source>
        <translation>Ošetřující lékař: </translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="168"/>
        <source>Osvobozeno od DPH §35a Zák.č.588/1992</source>
        <translation>Osvobozeno od DPH §35a Zák.č.588/1992</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="169"/>
        <source>Poskytovatel služeb neni plátce DPH</source>
        <translation>Poskytovatel služeb neni plátce DPH</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="175"/>
        <source>Zpráva majiteli:</source>
        <translation>Zpráva majiteli:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="191"/>
        <source>Strana: </source>
        <translation>Strana: </translation>
    </message>
</context>
<context>
    <name>karmo::DeliveryNoteReprint</name>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="100"/>
        <source>IČ: </source>
        <translation>Company ID: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="102"/>
        <source>   DIČ: </source>
        <translation>   VAT ID: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="109"/>
        <source>tel.:</source>
        <translation>tel.:</translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="111"/>
        <source>fax: </source>
        <translation>fax: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="122"/>
        <source>Farma: </source>
        <translation>Farm: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="122"/>
        <source>  Stáj: </source>
        <translation>  Stable: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="124"/>
        <source>Pacient: </source>
        <translation>Patient: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_prints.cpp" line="130"/>
        <source>, RFID:</source>
        <translation>, RFID:</translation>
    </message>
</context>
<context>
    <name>karmo::DeliveryNotesTexts</name>
    <message>
        <location filename="../sales/delivery_notes.cpp" line="45"/>
        <source>Farma: </source>
        <translation>Farm: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes.cpp" line="45"/>
        <source>  Stáj: </source>
        <translation>  Stable: </translation>
    </message>
</context>
<context>
    <name>karmo::DocumentComposition</name>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="466"/>
        <source>Klientovi byla poskytnuta </source>
        <translation>The client was given a </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer.cpp" line="468"/>
        <source>% sleva na léčiva.</source>
        <translation>% discount on drugs.</translation>
    </message>
</context>
<context>
    <name>karmo::HelpWindow</name>
    <message>
        <location filename="../core/help/help_window.ui" line="14"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../core/help/help_window.cpp" line="85"/>
        <source>Toto okno zatím nemá v nápovědě vlastní stránku (téma %1). Zobrazuje se obsah nápovědy.</source>
        <translation>This window has no page of its own in the help yet (topic %1). The contents of the help are shown.</translation>
    </message>
</context>
<context>
    <name>karmo::HotelStayPanel</name>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="8"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="408"/>
        <source>Případ je případem ubytování</source>
        <translation>This case is a boarding case</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="412"/>
        <source>Přijímací formulář</source>
        <translation>Admission form</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="410"/>
        <source>sestaví k tisku přijímací formulář</source>
        <translation>prepares the admission form for printing</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="417"/>
        <source>do</source>
        <translation>to</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="413"/>
        <source>Požadované ubytování od</source>
        <translation>Requested boarding from</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="421"/>
        <source>Cena za den ubytování</source>
        <translation>Price per day of boarding</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="422"/>
        <source>ceníková cena</source>
        <translation>price list price</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="33"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="423"/>
        <source>Přijatá záloha</source>
        <translation>Deposit received</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="424"/>
        <source>Medikace</source>
        <translation>Medication</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="425"/>
        <source>Vakcínace / odčervení</source>
        <translation>Vaccination / deworming</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="426"/>
        <source>Stříhání / koupání</source>
        <translation>Clipping / bathing</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="41"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="427"/>
        <source>Stravovací návyky</source>
        <translation>Feeding habits</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="428"/>
        <source>Zvláštní pokyny</source>
        <translation>Special instructions</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="429"/>
        <source>Klec a hračky</source>
        <translation>Cage and toys</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="432"/>
        <source>otevře seznam kotců</source>
        <translation>opens the list of kennels</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="47"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="430"/>
        <source>Umístění zvířete</source>
        <translation>Animal placement</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="434"/>
        <source>Pobyt ukončen</source>
        <translation>Stay ended</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="441"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="439"/>
        <source>uloží změny záznamu do databáze</source>
        <translation>saves the record changes to the database</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="65"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="442"/>
        <source>Reservace</source>
        <translation>Reservation</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="66"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="443"/>
        <source>Záznam byl modifikován, ale nebyl uložen do databáze!</source>
        <translation>The record has been modified but not saved to the database!</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.ui" line="21"/>
        <location filename="../casecard/hotel_stay_panel.ui" line="26"/>
        <location filename="../casecard/hotel_stay_panel.ui" line="57"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="415"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="419"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_hotel_stay_panel.h" line="436"/>
        <source>zobrazí kalendář</source>
        <translation>shows the calendar</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.cpp" line="180"/>
        <source>Jste si jist(a), že chcete smazat záznam o ubytování?</source>
        <translation>Are you sure you want to delete the boarding record?</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.cpp" line="219"/>
        <source>Nesprávný formát data (dd.mm.yyyy)</source>
        <translation>Incorrect date format (dd.mm.yyyy)</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.cpp" line="223"/>
        <source>Datumy ubytování nejsou chronologicky posloupné!</source>
        <translation>Boarding dates are not in chronological order!</translation>
    </message>
    <message>
        <location filename="../casecard/hotel_stay_panel.cpp" line="234"/>
        <source>Záznam byl uložen do databáze.</source>
        <translation>The record was saved to the database.</translation>
    </message>
</context>
<context>
    <name>karmo::IdentifierSearch</name>
    <message>
        <location filename="../clients/id_search.cpp" line="81"/>
        <source>Zvíře s pasem </source>
        <translation>Animal with passport </translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="82"/>
        <source> v kartotéce nenalezeno.</source>
        <translation> not found in the card index.</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="84"/>
        <source>Případ s identifikátorem %1 v kartotéce nenalezen.</source>
        <translation>Case with identifier %1 not found in the card index.</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="89"/>
        <source>Pacient v kartotéce nenalezen.</source>
        <translation>Patient not found in the card index.</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="112"/>
        <source>Vyhledání pacienta</source>
        <translation>Find patient</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="116"/>
        <source>Zadejte RFID pacienta</source>
        <translation>Enter the patient&apos;s RFID</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="120"/>
        <source>Zadejte identifikátor pacienta</source>
        <translation>Enter the patient&apos;s identifier</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="124"/>
        <source>Zadejte životní číslo pacienta</source>
        <translation>Enter the patient&apos;s life number</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="127"/>
        <source>Zadejte č. pasu zvířete</source>
        <translation>Enter the animal&apos;s passport no.</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="130"/>
        <source>Vyhledání případu</source>
        <translation>Find case</translation>
    </message>
    <message>
        <location filename="../clients/id_search.cpp" line="132"/>
        <source>Zadejte identifikátor případu</source>
        <translation>Enter the case identifier</translation>
    </message>
</context>
<context>
    <name>karmo::ListWindow</name>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="137"/>
        <source>nový záznam</source>
        <translation>new record</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="103"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="140"/>
        <source>oprava záznamu</source>
        <translation>edit record</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="116"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="143"/>
        <source>smaže záznam</source>
        <translation>deletes the record</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="141"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="148"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="138"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="146"/>
        <source>přenese položku seznamu a zavře okno</source>
        <translation>takes the list item over and closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="154"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="152"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.ui" line="151"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_list_window.h" line="150"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.cpp" line="123"/>
        <location filename="../core/dialogs/list_window.cpp" line="155"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.cpp" line="265"/>
        <source>0 záznamů</source>
        <translation>0 records</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.cpp" line="267"/>
        <location filename="../core/dialogs/list_window.cpp" line="268"/>
        <source> Počet záznamů: </source>
        <translation> Record count: </translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.cpp" line="273"/>
        <source>Počet záznamů zjistíte kliknutím</source>
        <translation>Click to find out the number of records</translation>
    </message>
    <message>
        <location filename="../core/dialogs/list_window.cpp" line="416"/>
        <source>Chcete záznam opravdu smazat?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::MailingListPanel</name>
    <message>
        <location filename="../clients/mailing_list.cpp" line="155"/>
        <source>V Y B R A N Ý  S E Z N A M  Z  K A R T O T É K Y</source>
        <translation>S E L E C T E D  L I S T  F R O M  T H E  R E C O R D S</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="164"/>
        <source>Seznam byl uložen do souboru </source>
        <translation>The list was saved to file </translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="174"/>
        <source>Zadejte pořadové číslo prvního štítku</source>
        <translation>Enter the sequence number of the first label</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="244"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="246"/>
        <source>odešle maily na vybrané adresy</source>
        <translation>sends e-mails to the selected addresses</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="247"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="249"/>
        <source>export vybraných adres do textového souboru</source>
        <translation>export selected addresses to a text file</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="250"/>
        <source>Štítky</source>
        <translation>Labels</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="252"/>
        <source>tisk štítků z vybraného seznamu</source>
        <translation>print labels from the selected list</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="260"/>
        <source>Počet:</source>
        <translation>Count:</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="272"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="277"/>
        <source>Smazat</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="287"/>
        <source>Seznam</source>
        <translation>List</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="292"/>
        <source>Do seznamu</source>
        <translation>Add to list</translation>
    </message>
    <message>
        <location filename="../clients/mailing_list.cpp" line="298"/>
        <source>Vše do seznamu</source>
        <translation>Add all to list</translation>
    </message>
</context>
<context>
    <name>karmo::MedicalReportsPage</name>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="39"/>
        <source>Vydané zprávy k případu</source>
        <translation>Reports issued for the case</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="40"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="129"/>
        <source>Jste si jist(a), že chcete smazat vybraný záznam?</source>
        <translation>Are you sure you want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="155"/>
        <source>Vystavit další (Ano) nebo editovat již vystavený protokol (Ne)?</source>
        <translation>Issue another one (Yes) or edit the already issued report (No)?</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="163"/>
        <source>Jste-li posuzovatelem, přejete si vyplnit dostupné údaje pro hodnocení?</source>
        <translation>If you are the assessor, do you want to fill in the available data for the evaluation?</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="168"/>
        <source>Chovná stanice</source>
        <translation>Breeding kennel</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="194"/>
        <source>k případu</source>
        <translation>for the case</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="200"/>
        <source>celková pacienta</source>
        <translation>patient overall</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="204"/>
        <source>export k případu</source>
        <translation>export for the case</translation>
    </message>
    <message>
        <location filename="../casecard/medical_reports_page.cpp" line="210"/>
        <source>chorobopis k případu</source>
        <translation>case medical record</translation>
    </message>
</context>
<context>
    <name>karmo::NewDatabaseDialog</name>
    <message>
        <location filename="../app/new_database_dialog.cpp" line="12"/>
        <source>Heslo nesmí být prázdné.</source>
        <translation>The password must not be empty.</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.cpp" line="14"/>
        <source>Zadaná hesla se neshodují.</source>
        <translation>The passwords entered do not match.</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_new_database_dialog.h" line="118"/>
        <source>Nová databáze</source>
        <translation>New database</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_new_database_dialog.h" line="119"/>
        <source>Ve složce %1 není databáze. Bude založena nová databáze praxe s uživatelem Administrátor, který má všechna práva.
Zadejte jeho heslo:</source>
        <translation>The folder %1 holds no database. A new practice database will be created with the user Administrátor, who has every right.
Enter his password:</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_new_database_dialog.h" line="123"/>
        <source>Založit</source>
        <translation>Create</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.ui" line="80"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_new_database_dialog.h" line="124"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_new_database_dialog.h" line="121"/>
        <source>Heslo:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_new_database_dialog.h" line="122"/>
        <source>Heslo znovu:</source>
        <translation>Password again:</translation>
    </message>
    <message>
        <location filename="../app/new_database_dialog.cpp" line="50"/>
        <source>Databázi nelze založit: </source>
        <translation>The database cannot be created: </translation>
    </message>
</context>
<context>
    <name>karmo::OrderedCodeListTexts</name>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="41"/>
        <location filename="../clients/ordered_code_list.cpp" line="46"/>
        <location filename="../clients/ordered_code_list.cpp" line="51"/>
        <location filename="../clients/ordered_code_list.cpp" line="55"/>
        <source>Druh </source>
        <translation>Species </translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="41"/>
        <source>Pohlaví </source>
        <translation>Sex </translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="42"/>
        <location filename="../clients/ordered_code_list.cpp" line="47"/>
        <source> už v číselníku existuje.</source>
        <translation> already exists in the code list.</translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="46"/>
        <source>Kód pohlaví </source>
        <translation>Sex code </translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="51"/>
        <source> nelze změnit neboť je klíčovým slovem aplikace.</source>
        <translation> cannot be changed because it is a keyword of the application.</translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="55"/>
        <source> nelze smazat neboť je klíčovým slovem aplikace.</source>
        <translation> cannot be deleted because it is a keyword of the application.</translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="59"/>
        <source>Název druhu nelze změnit neboť na něj existují odkazy</source>
        <translation>The species name cannot be changed because there are references to it</translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="60"/>
        <location filename="../clients/ordered_code_list.cpp" line="65"/>
        <source> v databázi plemen.</source>
        <translation> in the breed database.</translation>
    </message>
    <message>
        <location filename="../clients/ordered_code_list.cpp" line="64"/>
        <source>Druh nelze smazat neboť na něj existují odkazy</source>
        <translation>The species cannot be deleted because there are references to it</translation>
    </message>
</context>
<context>
    <name>karmo::OwnerPatientTexts</name>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="102"/>
        <source>Kartu musíte nejdříve založit!</source>
        <translation>You must create the card first!</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="133"/>
        <source>Zadejte pořadové číslo štítku</source>
        <translation>Enter the label&apos;s position number</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="166"/>
        <source>Na majitele jsou vázáni pacienti.</source>
        <translation>Patients are linked to the owner.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="167"/>
        <source>Pokud chcete kartu smazat, smažte nejdříve jeho pacienty.</source>
        <translation>To delete the card, delete his patients first.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="172"/>
        <source>Na majitele jsou vázány vystavené účetní doklady.</source>
        <translation>Issued accounting documents are linked to the owner.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="173"/>
        <location filename="../clients/owner_patient_commands.cpp" line="261"/>
        <source>Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování.</source>
        <translation>To delete the card, cancel their posting first.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="180"/>
        <source>Na majitele jsou vázány záznamy (případy, návštěvy, osvědčení, protokoly).</source>
        <translation>Records are linked to the owner (cases, visits, certificates, protocols).</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="182"/>
        <location filename="../clients/owner_patient_commands.cpp" line="271"/>
        <source>Kartu nelze smazat, lze ji jen sloučit s jinou kartou.</source>
        <translation>The card cannot be deleted, it can only be merged with another card.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="184"/>
        <source>Chcete opravdu smazat kartu vybraného majitele?</source>
        <translation>Do you really want to delete the selected owner&apos;s card?</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="206"/>
        <source>Před zapsáním nového pacienta vyberte nejdříve majitele.</source>
        <translation>Select an owner before entering a new patient.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="237"/>
        <source>Neprodané zvíře</source>
        <translation>Unsold animal</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="237"/>
        <source>Prodané zvíře</source>
        <translation>Sold animal</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="254"/>
        <source>Na pacienta jsou vázány případy.</source>
        <translation>Cases are linked to the patient.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="255"/>
        <source>Pokud chcete kartu smazat, smažte nejdříve pacientovy případy.</source>
        <translation>To delete the card, delete the patient&apos;s cases first.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="260"/>
        <source>Na pacienta jsou vázány vystavené účetní doklady.</source>
        <translation>Issued accounting documents are linked to the patient.</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="269"/>
        <source>Na pacienta jsou vázány záznamy (RTG, protokoly, očkování, osvědčení, ochranné lhůty).</source>
        <translation>Records are linked to the patient (X-ray, protocols, vaccinations, certificates, withdrawal periods).</translation>
    </message>
    <message>
        <location filename="../clients/owner_patient_commands.cpp" line="273"/>
        <source>Chcete opravdu smazat vybraného pacienta?</source>
        <translation>Do you really want to delete the selected patient?</translation>
    </message>
</context>
<context>
    <name>karmo::OwnerReportTexts</name>
    <message>
        <location filename="../clients/owner_reports.cpp" line="73"/>
        <source>SEZNAM VIP</source>
        <translation>VIP LIST</translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="83"/>
        <source>SEZNAM KATEGORIÍ MAJITELŮ</source>
        <translation>LIST OF OWNER CATEGORIES</translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="91"/>
        <source>Seznam VIP byl uložen do souboru </source>
        <translation>The VIP list has been saved to the file </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="98"/>
        <location filename="../clients/owner_reports.cpp" line="116"/>
        <source>Seznam byl uložen do souboru </source>
        <translation>The list has been saved to the file </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="103"/>
        <source>F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y</source>
        <translation>F I L T E R E D  L I S T  F R O M  T H E  C A R D  I N D E X</translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="136"/>
        <source>Seznam majitelů</source>
        <translation>List of owners</translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="149"/>
        <source>Vizitka klienta</source>
        <translation>Client contact card</translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="150"/>
        <source>Jméno:  </source>
        <translation>Name:  </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="152"/>
        <source>adresa: </source>
        <translation>address: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="154"/>
        <source>zasílací adresa: </source>
        <translation>mailing address: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="155"/>
        <source>IČ: </source>
        <translation>Company ID: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="155"/>
        <source>, DIČ: </source>
        <translation>, VAT ID: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="157"/>
        <source>tel.:  </source>
        <translation>tel.:  </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="158"/>
        <source>email: </source>
        <translation>email: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="159"/>
        <source>pozn.: </source>
        <translation>note: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="160"/>
        <source>doklad:</source>
        <translation>ID document:</translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="160"/>
        <source>, nar.: </source>
        <translation>, born: </translation>
    </message>
    <message>
        <location filename="../clients/owner_reports.cpp" line="185"/>
        <source>Zadejte pořadové číslo prvního štítku</source>
        <translation>Enter the sequence number of the first label</translation>
    </message>
</context>
<context>
    <name>karmo::PatientCardCommandTexts</name>
    <message>
        <location filename="../clients/patient_card_commands.cpp" line="44"/>
        <location filename="../clients/patient_card_commands.cpp" line="77"/>
        <location filename="../clients/patient_card_commands.cpp" line="99"/>
        <source>Vyberte nejdříve pacienta!</source>
        <translation>Select a patient first!</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_commands.cpp" line="86"/>
        <source>Vybraný pacient ještě nemá žádnou dokumentaci.</source>
        <translation>The selected patient has no documentation yet.</translation>
    </message>
</context>
<context>
    <name>karmo::Posting</name>
    <message>
        <location filename="../invoicing/document_posting.cpp" line="272"/>
        <source>Nelze uložit číslo dokladu.</source>
        <translation>The document number cannot be saved.</translation>
    </message>
    <message>
        <location filename="../invoicing/document_posting.cpp" line="353"/>
        <source>Státní zakázka </source>
        <translation>State order </translation>
    </message>
</context>
<context>
    <name>karmo::PriceListEditor</name>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="6"/>
        <location filename="../items/price_list_editor_dialog.cpp" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="170"/>
        <source>Definice úkonu</source>
        <translation>Procedure definition</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="171"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="172"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="173"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="174"/>
        <source>Sazba DPH</source>
        <translation>VAT rate</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="175"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="77"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="176"/>
        <source>Cena s DPH</source>
        <translation>Price incl. VAT</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="91"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="177"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="105"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="178"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="123"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="180"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="126"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="182"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="139"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="184"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.ui" line="142"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_price_list_editor_dialog.h" line="186"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.cpp" line="43"/>
        <source>Definice PZT a ostatních materiálů</source>
        <translation>Definition of PZT and other materials</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.cpp" line="113"/>
        <source>Zadejte název úkonu!</source>
        <translation>Enter the procedure name!</translation>
    </message>
    <message>
        <location filename="../items/price_list_editor_dialog.cpp" line="114"/>
        <source>Zadejte název položky!</source>
        <translation>Enter the item name!</translation>
    </message>
</context>
<context>
    <name>karmo::PriceListWindow</name>
    <message>
        <location filename="../items/price_list_window.cpp" line="85"/>
        <source>Seznam úkonů</source>
        <translation>Procedure list</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="85"/>
        <source>Číselník PZT a ostatních materiálů</source>
        <translation>Code list of PZT and other materials</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="94"/>
        <source>Název úkonu</source>
        <translation>Procedure name</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="94"/>
        <source>Název </source>
        <translation>Name </translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="96"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="97"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="98"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="100"/>
        <source>Cena s DPH</source>
        <translation>Price incl. VAT</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="101"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="102"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="129"/>
        <source>přenese záznam</source>
        <translation>transfers the record</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="130"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="133"/>
        <location filename="../items/price_list_window.cpp" line="138"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="134"/>
        <source>export seznamu do textového souboru</source>
        <translation>export the list to a text file</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="138"/>
        <source>export seznamu do XLS souboru</source>
        <translation>export the list to an XLS file</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="141"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="141"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="145"/>
        <source>Přecenit všechny úkony</source>
        <translation>Reprice all procedures</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="145"/>
        <source>Přecenit všechny karty</source>
        <translation>Reprice all cards</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="149"/>
        <source>Přecenit jednotlivě</source>
        <translation>Reprice individually</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="152"/>
        <source>Zaokrouhlovat na koruny</source>
        <translation>Round to whole crowns</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="157"/>
        <source>Pohyby zaúčtovaných úkonů</source>
        <translation>Movements of billed procedures</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="160"/>
        <source>Inicializace pohybů zaúčt. úkonů</source>
        <translation>Initialize movements of billed proc.</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="166"/>
        <source>Změna sazby DPH</source>
        <translation>VAT rate change</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="174"/>
        <source>parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce</source>
        <translation>set the sort and search parameter by clicking the header of the required column</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="281"/>
        <location filename="../items/price_list_window.cpp" line="296"/>
        <source>Zadejte koef. přepočtu cen v %</source>
        <translation>Enter the price conversion coef. in %</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="281"/>
        <location filename="../items/price_list_window.cpp" line="296"/>
        <source>Nová cena = stará cena + </source>
        <translation>New price = old price + </translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="342"/>
        <source>Pohyby zaúčtovaných úkonů byly uloženy do souboru </source>
        <translation>Movements of billed procedures have been saved to the file </translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="349"/>
        <source>Inicializace smaže všechny pohyby do zadaného data?</source>
        <translation>Initialization will delete all movements up to the given date?</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="350"/>
        <source>Chcete pokračovat?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="356"/>
        <source>Datum inicializace</source>
        <translation>Initialization date</translation>
    </message>
    <message>
        <location filename="../items/price_list_window.cpp" line="366"/>
        <source>Pohyby byly zinicializovány.</source>
        <translation>The movements have been initialized.</translation>
    </message>
</context>
<context>
    <name>karmo::ReferenceFiles</name>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="105"/>
        <source>chybí v něm sloupec %1</source>
        <translation>column %1 is missing from it</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="119"/>
        <source>pole %1 (%2 B od bajtu %3) přesahuje záznam o délce %4 B</source>
        <translation>field %1 (%2 B from byte %3) extends beyond the record of %4 B</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="132"/>
        <source>není to soubor dBASE</source>
        <translation>it is not a dBASE file</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="136"/>
        <source>není to tabulka Paradoxu</source>
        <translation>it is not a Paradox table</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="140"/>
        <source>záhlaví uvádí %1 záznamů, soubor jich obsahuje nejvýš %2</source>
        <translation>the header states %1 records, the file holds at most %2</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="187"/>
        <source>soubor nemá žádná pole</source>
        <translation>the file has no fields</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="277"/>
        <source>soubor neexistuje</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="281"/>
        <source>soubor nelze otevřít (%1)</source>
        <translation>the file cannot be opened (%1)</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="286"/>
        <source>soubor má %1 MB, číselník nemůže mít víc než %2 MB</source>
        <translation>the file has %1 MB, a code list cannot have more than %2 MB</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="294"/>
        <source>soubor nelze přečíst celý</source>
        <translation>the file cannot be read in full</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="301"/>
        <source>Soubor „%1“ nelze načíst: %2.</source>
        <translation>The file “%1” cannot be loaded: %2.</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="380"/>
        <source>záhlaví o délce %1 B přesahuje soubor</source>
        <translation>the header of %1 B extends beyond the file</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="386"/>
        <source>záznam o délce %1 B se nevejde do bloku o %2 B</source>
        <translation>a record of %1 B does not fit into a block of %2 B</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="393"/>
        <source>tabulka nemá žádná pole</source>
        <translation>the table has no fields</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="405"/>
        <location filename="../clients/postcodes_reference_files.cpp" line="432"/>
        <source>popis %1 polí přesahuje záhlaví</source>
        <translation>the description of %1 fields extends beyond the header</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="413"/>
        <source>tabulka je chráněná heslem</source>
        <translation>the table is protected by a password</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="449"/>
        <source>pole %1 má délku %2 B, jeho typ má %3 B</source>
        <translation>field %1 is %2 B long, its type has %3 B</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="471"/>
        <source>seznam bloků odkazuje na blok %1, tabulka jich má %2</source>
        <translation>the block list refers to block %1, the table has %2</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="479"/>
        <source>seznam bloků se zacyklí v bloku %1</source>
        <translation>the block list loops at block %1</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="487"/>
        <source>blok %1 leží za koncem souboru</source>
        <translation>block %1 lies beyond the end of the file</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="495"/>
        <source>blok %1 uvádí víc záznamů, než obsahuje</source>
        <translation>block %1 states more records than it holds</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_reference_files.cpp" line="505"/>
        <source>záhlaví uvádí %1 záznamů, bloky jich obsahují %2</source>
        <translation>the header states %1 records, the blocks hold %2</translation>
    </message>
</context>
<context>
    <name>karmo::ReportTexts</name>
    <message>
        <location filename="../sales/report_texts.cpp" line="45"/>
        <source>Strana:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>karmo::RfidButton</name>
    <message>
        <location filename="../clients/rfid_button.cpp" line="98"/>
        <source>načte RFID z čtečky</source>
        <translation>reads the RFID from the reader</translation>
    </message>
</context>
<context>
    <name>karmo::RfidButtonState</name>
    <message>
        <location filename="../clients/rfid_button.cpp" line="22"/>
        <location filename="../clients/rfid_button.cpp" line="63"/>
        <source>načte RFID z čtečky</source>
        <translation>reads the RFID from the reader</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="47"/>
        <source>nic tam neni</source>
        <translation>nothing was read</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="55"/>
        <source>Byla-li čtečka správně nastavena a připojena před spuštěním lokalizace,</source>
        <translation>If the reader was set up and connected correctly before locating started,</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="69"/>
        <source>připojit čtečku</source>
        <translation>connect the reader</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="73"/>
        <location filename="../clients/rfid_button.cpp" line="76"/>
        <source>připojit</source>
        <translation>connect</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="82"/>
        <source>přečíst</source>
        <translation>read</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="86"/>
        <source>program přečte RFID z čtečky.</source>
        <translation>the program reads the RFID from the reader.</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="91"/>
        <source>přečtěte v tento okamžik čtečkou čip a klikněte na OK.</source>
        <translation>read the chip with the reader now and click OK.</translation>
    </message>
    <message>
        <location filename="../clients/rfid_button.cpp" line="92"/>
        <source>Program pak přečte RFID z čtečky.</source>
        <translation>The program will then read the RFID from the reader.</translation>
    </message>
</context>
<context>
    <name>karmo::RfidReader</name>
    <message>
        <location filename="../clients/rfid_reader.cpp" line="150"/>
        <source>Port %1 nelze otevřít: %2</source>
        <translation>Port %1 cannot be opened: %2</translation>
    </message>
    <message>
        <location filename="../clients/rfid_reader.cpp" line="155"/>
        <source>Byla-li čtečka správně nastavena a připojena před spuštěním lokalizace,</source>
        <translation>If the reader was set up and connected correctly before locating started,</translation>
    </message>
    <message>
        <location filename="../clients/rfid_reader.cpp" line="160"/>
        <source>přečtěte v tento okamžik čtečkou čip a klikněte na OK.</source>
        <translation>read the chip with the reader now and click OK.</translation>
    </message>
    <message>
        <location filename="../clients/rfid_reader.cpp" line="163"/>
        <source>Program pak přečte RFID z čtečky.</source>
        <translation>The program will then read the RFID from the reader.</translation>
    </message>
    <message>
        <location filename="../clients/rfid_reader.cpp" line="165"/>
        <source>program přečte RFID z čtečky.</source>
        <translation>the program reads the RFID from the reader.</translation>
    </message>
    <message>
        <location filename="../clients/rfid_reader.cpp" line="170"/>
        <source>nic tam neni</source>
        <translation>nothing was read</translation>
    </message>
</context>
<context>
    <name>karmo::StoreNames</name>
    <message>
        <source>sklad 1</source>
        <translation type="vanished">stock 1</translation>
    </message>
    <message>
        <source>sklad 2</source>
        <translation type="vanished">stock 2</translation>
    </message>
    <message>
        <source>sklad 3</source>
        <translation type="vanished">stock 3</translation>
    </message>
    <message>
        <source>sklad P</source>
        <translation type="vanished">stock P</translation>
    </message>
    <message>
        <source>sklad 0</source>
        <translation type="vanished">stock 0</translation>
    </message>
</context>
<context>
    <name>karmo::TPrevForm</name>
    <message>
        <location filename="../core/report/preview_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="196"/>
        <source>Náhled</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="197"/>
        <source>Velikost</source>
        <translation>Size</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="57"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="199"/>
        <source>První stránka</source>
        <translation>First page</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="202"/>
        <source>Předchozí stránka</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="83"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="205"/>
        <source>Další stránka</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="96"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="208"/>
        <source>Poslední stránka</source>
        <translation>Last page</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="109"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="211"/>
        <source>Změna velikosti náhledu</source>
        <translation>Change the preview size</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="142"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="214"/>
        <source>Tisk sestavy</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="152"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="217"/>
        <source>Zobrazí celou stránku</source>
        <translation>Shows the whole page</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="162"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="220"/>
        <source>Zobrazí sestavu na celou šířku okna</source>
        <translation>Shows the report across the full width of the window</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="172"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="223"/>
        <source>Nastavení tisku sestavy</source>
        <translation>Print settings of the report</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="182"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="226"/>
        <source>zkopíruje e-mail vybraného klienta do schránky</source>
        <translation>copies the selected client&apos;s e-mail to the clipboard</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="205"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="231"/>
        <source>&amp;Konec</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.ui" line="202"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_preview_form.h" line="229"/>
        <source>Zavře okno</source>
        <translation>Closes the window</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.cpp" line="156"/>
        <source> Strana </source>
        <translation> Page </translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.cpp" line="156"/>
        <source>. z </source>
        <translation> of </translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.cpp" line="260"/>
        <source>Vybraný klient nemá e-mail uveden.</source>
        <translation>The selected client has no e-mail address.</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.cpp" line="265"/>
        <source>Email: </source>
        <translation>Email: </translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.cpp" line="265"/>
        <source> byl zkopírován do schránky.</source>
        <translation> was copied to the clipboard.</translation>
    </message>
    <message>
        <location filename="../core/report/preview_form.cpp" line="283"/>
        <source>Tisk se nezdařil.</source>
        <translation>Printing failed.</translation>
    </message>
</context>
<context>
    <name>karmo::TfAlert</name>
    <message>
        <location filename="../core/messages/alert_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="220"/>
        <source>Zpráva</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="221"/>
        <source>pro:</source>
        <translation>to:</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="222"/>
        <source>od:</source>
        <translation>from:</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="223"/>
        <source>Předmět</source>
        <translation>Subject</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="60"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="224"/>
        <source>datum:</source>
        <translation>date:</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="226"/>
        <source>kalendář</source>
        <translation>calendar</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="228"/>
        <source>čas:</source>
        <translation>time:</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="137"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="229"/>
        <source>Vzkaz s doručenkou</source>
        <translation>Message with read receipt</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="144"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="230"/>
        <source>vzkaz:</source>
        <translation>message:</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="165"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="231"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="178"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="232"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.ui" line="188"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alert_form.h" line="234"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.cpp" line="41"/>
        <location filename="../core/messages/alert_form.cpp" line="69"/>
        <source>všem ostatním</source>
        <translation>all others</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.cpp" line="101"/>
        <source>Zadejte datum!</source>
        <translation>Enter the date!</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.cpp" line="106"/>
        <source>Vyberte adresáta vzkazu!</source>
        <translation>Select the recipient of the message!</translation>
    </message>
    <message>
        <location filename="../core/messages/alert_form.cpp" line="111"/>
        <source>Zadejte text vzkazu!</source>
        <translation>Enter the text of the message!</translation>
    </message>
</context>
<context>
    <name>karmo::TfAlerts</name>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="14"/>
        <location filename="../core/messages/alerts_form.cpp" line="60"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="201"/>
        <source>Seznam vzkazů</source>
        <translation>List of messages</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="202"/>
        <source>Vzkazy</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="203"/>
        <source>Doručené</source>
        <translation>Received</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="204"/>
        <source>Odeslané</source>
        <translation>Sent</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="205"/>
        <source>zobrazit všechny vzkazy</source>
        <translation>show all messages</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="62"/>
        <location filename="../core/messages/alerts_form.cpp" line="62"/>
        <location filename="../core/messages/alerts_form.cpp" line="106"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="206"/>
        <source>Počet zpráv: </source>
        <translation>Number of messages: </translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="98"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="207"/>
        <source>odesílatel vyžaduje potvrzení (odpověď)</source>
        <translation>the sender requires confirmation (a reply)</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="118"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="209"/>
        <source>smaže vzkaz</source>
        <translation>deletes the message</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="131"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="212"/>
        <source>nový vzkaz</source>
        <translation>new message</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="144"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="215"/>
        <source>oprava vzkazu</source>
        <translation>edit message</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="157"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="218"/>
        <source>odpověď na vzkaz</source>
        <translation>reply to message</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="170"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="221"/>
        <source>tisk vzkazu</source>
        <translation>print message</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="173"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="223"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="190"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="225"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="193"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="227"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.ui" line="203"/>
        <location filename="../build/karmo_lib_autogen/include/core/messages/ui_alerts_form.h" line="229"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.cpp" line="61"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.cpp" line="61"/>
        <source>pro</source>
        <translation>to</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.cpp" line="61"/>
        <source>od</source>
        <translation>from</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.cpp" line="61"/>
        <source>předmět</source>
        <translation>subject</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.cpp" line="205"/>
        <source>Zahrnout zprávu do odpovědi?</source>
        <translation>Include the message in the reply?</translation>
    </message>
    <message>
        <location filename="../core/messages/alerts_form.cpp" line="224"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::TfArchivace</name>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="237"/>
        <source>Archív databáze</source>
        <translation>Database archive</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="13"/>
        <location filename="../core/service/backup_dialog.cpp" line="107"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="245"/>
        <source>Archivace databáze</source>
        <translation>Database backup</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="238"/>
        <source>Archivace databáze je operace, která Vás chrání před ztrátou dat!</source>
        <translation>Database backup is an operation that protects you from loss of data!</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="239"/>
        <source>Stiskněte tlačítko Archivovat a program Vás dále povede.</source>
        <translation>Press the Archive button and the program will guide you further.</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="41"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="240"/>
        <source>Archivuje se</source>
        <translation>Archiving</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="242"/>
        <source>Zálohuje se lokální databáze!</source>
        <translation>Backing up the local database!</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="85"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="243"/>
        <source>Archivovat</source>
        <translation>Archive</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="95"/>
        <location filename="../core/service/backup_dialog.ui" line="199"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="244"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="258"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="105"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="259"/>
        <source>Obnovení databáze</source>
        <translation>Database restore</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="111"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="246"/>
        <source>Popis archívu</source>
        <translation>Archive description</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="247"/>
        <source>Archív</source>
        <translation>Archive</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="139"/>
        <location filename="../core/service/backup_dialog.ui" line="173"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="248"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="253"/>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="142"/>
        <location filename="../core/service/backup_dialog.ui" line="176"/>
        <location filename="../core/service/backup_dialog.cpp" line="145"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="250"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="255"/>
        <source>Otevřít archiv</source>
        <translation>Open archive</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="159"/>
        <location filename="../core/service/backup_dialog.cpp" line="165"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="252"/>
        <source>Obnovit do</source>
        <translation>Restore to</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.ui" line="192"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_backup_dialog.h" line="257"/>
        <source>Obnovit</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="109"/>
        <source>Soubory záloh (*.bck)</source>
        <translation>Backup archives (*.bck)</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="111"/>
        <source>Nemohu najít databázi.</source>
        <translation>Cannot find the database.</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="124"/>
        <source>Byla zvolena disketová mechanika - vložte prosím novou prázdnou disketu</source>
        <translation>The floppy disk drive has been selected - please insert a new blank floppy disk</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="135"/>
        <source>Záloha byla úspěšně vytvořena.</source>
        <translation>The backup has been created successfully.</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="135"/>
        <source>Kompresní poměr = </source>
        <translation>Compression ratio = </translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="139"/>
        <source>Záloha nebyla vytvořena</source>
        <translation>The backup has not been created</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="146"/>
        <source>Soubory záloh (*.bck);;Všechny soubory (*)</source>
        <translation>Backup files (*.bck);;All files (*)</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="157"/>
        <source>No extended file information in this archive</source>
        <translation>No extended file information in this archive</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="166"/>
        <source>Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)</source>
        <translation>File karmo.gdb (karmo.gdb);;All files (*)</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="181"/>
        <source>K databázi jsou připojeni jiní klienti. Obnovu nelze provést.</source>
        <translation>Other clients are connected to the database. The restore cannot be performed.</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="185"/>
        <source>Databáze byla obnovena z archivu.</source>
        <translation>The database has been restored from the archive.</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="186"/>
        <source> souborů z </source>
        <translation> files of </translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="187"/>
        <source> bylo obnoveno)</source>
        <translation> restored)</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="190"/>
        <source>Obnova nebyla úšpěšná nebo byla stornována</source>
        <translation>The restore was not successful or was cancelled</translation>
    </message>
    <message>
        <location filename="../core/service/backup_dialog.cpp" line="207"/>
        <source>Chcete zrušit archivační operaci?</source>
        <translation>Do you want to cancel the archiving operation?</translation>
    </message>
</context>
<context>
    <name>karmo::TfCisLek</name>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="191"/>
        <source>Popis léku</source>
        <translation>Drug description</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="192"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="193"/>
        <source>Balení/jedn.</source>
        <translation>Pack/unit</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="194"/>
        <source>Skupina</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="195"/>
        <source>Druh</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="196"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="197"/>
        <source>EAN</source>
        <translation>EAN</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="198"/>
        <source>PDK</source>
        <translation>PDK</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="199"/>
        <source>Kód registrace</source>
        <translation>Registration code</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="23"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="201"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="23"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="203"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="205"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_record_editor_dialog.h" line="207"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="13"/>
        <source>antibiotika k med. KS</source>
        <translation>antibiotics for medicated feed</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="14"/>
        <source>antiparasitika kmed KS</source>
        <translation>antiparasitics for medicated feed</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="15"/>
        <source>antibiotika</source>
        <translation>antibiotics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="16"/>
        <source>antiparasitika</source>
        <translation>antiparasitics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="17"/>
        <source>antimykotika</source>
        <translation>antimycotics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="18"/>
        <source>chemoterapeutika</source>
        <translation>chemotherapeutics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="19"/>
        <source>biopreparáty</source>
        <translation>biologicals</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="20"/>
        <source>antiflogistika,antihistaminika</source>
        <translation>anti-inflammatories,antihistamines</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="21"/>
        <source>hormony</source>
        <translation>hormones</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="22"/>
        <source>anestetika,hyp.,sed.,antiepileptika</source>
        <translation>anaesthetics,hypn.,sed.,antiepileptics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="23"/>
        <source>antiemetika,antivertigin,antiulcerosa</source>
        <translation>antiemetics,antivertigo agents,antiulcer agents</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="24"/>
        <source>kardiaka,antihyperten,antiarytmika</source>
        <translation>cardiacs,antihypertens.,antiarrhythmics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="25"/>
        <source>vitaminy</source>
        <translation>vitamins</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="26"/>
        <source>dermatologika</source>
        <translation>dermatologicals</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="27"/>
        <source>oftalmologika</source>
        <translation>ophthalmologicals</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="28"/>
        <source>cytostatika,imunosupresiva</source>
        <translation>cytostatics,immunosuppressants</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="29"/>
        <source>diagnostika</source>
        <translation>diagnostics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="30"/>
        <source>desinficiencia,antiseptika</source>
        <translation>disinfectants,antiseptics</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="31"/>
        <source>ostatní</source>
        <translation>other</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="35"/>
        <source>neregistrovaný</source>
        <translation>unregistered</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="114"/>
        <source>Zadejte název léku!</source>
        <translation>Enter the drug name!</translation>
    </message>
    <message>
        <location filename="../items/drug_record_editor_dialog.cpp" line="119"/>
        <source>Vyberte druh léku!</source>
        <translation>Select the drug type!</translation>
    </message>
</context>
<context>
    <name>karmo::TfCisLeku</name>
    <message>
        <location filename="../items/drug_code_list.cpp" line="57"/>
        <source>Číselník léků</source>
        <translation>Drug code list</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="69"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="73"/>
        <source>Balení/jedn.</source>
        <translation>Pack/unit</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="74"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="75"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="79"/>
        <source>Kod registrace</source>
        <translation>Registration code</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="80"/>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="85"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="99"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="99"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../items/drug_code_list.cpp" line="159"/>
        <source>Chyba při vyvolání programu AISLP</source>
        <translation>Error launching the AISLP program</translation>
    </message>
</context>
<context>
    <name>karmo::TfCisPSC</name>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="66"/>
        <source>Seznam PSČ</source>
        <translation>List of postcodes</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="66"/>
        <source>Seznam katastrů</source>
        <translation>List of cadastral areas</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="71"/>
        <source>Obec</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="72"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="73"/>
        <source>Pošta</source>
        <translation>Post office</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="74"/>
        <location filename="../clients/postcodes_form.cpp" line="81"/>
        <source>Okres</source>
        <translation>District</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="75"/>
        <source>Kód okresu</source>
        <translation>District code</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="79"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="80"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="82"/>
        <source>Kraj</source>
        <translation>Region</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="83"/>
        <source>NUTS</source>
        <translation>NUTS</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="84"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="105"/>
        <source>nový záznam do seznamu</source>
        <translation>new record in the list</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="106"/>
        <source>smazání záznamu</source>
        <translation>deletes the record</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="107"/>
        <source>přenese záznam</source>
        <translation>takes the record over</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="111"/>
        <source>Přidat okres</source>
        <translation>Add district</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="112"/>
        <source>Odebrat okres</source>
        <translation>Remove district</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="114"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="115"/>
        <source>Třídění dle:</source>
        <translation>Sort by:</translation>
    </message>
</context>
<context>
    <name>karmo::TfCisSklKlas</name>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="34"/>
        <source>nový záznam</source>
        <translation>new record</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="35"/>
        <source>oprava záznamu</source>
        <translation>edit record</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="42"/>
        <source>smaže záznam</source>
        <translation>deletes the record</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="45"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="54"/>
        <location filename="../stock/cards/stock_class_list.cpp" line="77"/>
        <source>Název skupiny</source>
        <translation>Group name</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="54"/>
        <location filename="../stock/cards/stock_class_list.cpp" line="77"/>
        <source>Zadejte název skupiny</source>
        <translation>Enter the group name</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="62"/>
        <location filename="../stock/cards/stock_class_list.cpp" line="85"/>
        <source>Skupina s tímto názvem již existuje!</source>
        <translation>A group with this name already exists!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_class_list.cpp" line="99"/>
        <source>Chcete záznam opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::TfCis_Katastru</name>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="164"/>
        <source>Definice katastru</source>
        <translation>Cadastral area definition</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="165"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="166"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="167"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="168"/>
        <source>Okres</source>
        <translation>District</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="169"/>
        <source>Kraj</source>
        <translation>Region</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="107"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="170"/>
        <source>NUTS</source>
        <translation>NUTS</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="135"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="172"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="138"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="174"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="176"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_cadastral.ui" line="151"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_cadastral.h" line="178"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="304"/>
        <source>Zadejte název katastru!</source>
        <translation>Enter the name of the cadastral area!</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="304"/>
        <source>Zadejte kód katastru!</source>
        <translation>Enter the code of the cadastral area!</translation>
    </message>
</context>
<context>
    <name>karmo::TfCis_PSC</name>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="150"/>
        <source>Záznam číselníku PSČ</source>
        <translation>Postcode record</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="151"/>
        <source>Název obce</source>
        <translation>Municipality name</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="152"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="153"/>
        <source>Pošta</source>
        <translation>Post office</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="154"/>
        <source>Kód okresu</source>
        <translation>District code</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="155"/>
        <source>Okres</source>
        <translation>District</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="118"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="157"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="121"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="159"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="131"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="161"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form_postcodes.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_postcodes_form_postcodes.h" line="163"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="267"/>
        <source>Zadejte název obce!</source>
        <translation>Enter the name of the municipality!</translation>
    </message>
    <message>
        <location filename="../clients/postcodes_form.cpp" line="267"/>
        <source>Zadejte PSČ!</source>
        <translation>Enter the postcode!</translation>
    </message>
</context>
<context>
    <name>karmo::TfCiselnik</name>
    <message>
        <source>Soubor nápovědy </source>
        <translation type="vanished">The help file </translation>
    </message>
    <message>
        <source> nelze otevřít.</source>
        <translation type="vanished"> cannot be opened.</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="83"/>
        <source>Položka</source>
        <translation>Item</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="91"/>
        <source>&amp;Uložit</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="49"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="89"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="65"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="95"/>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="62"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="93"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="87"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../core/dialogs/code_list_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_code_list_dialog.h" line="85"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
</context>
<context>
    <name>karmo::TfDBGrid</name>
    <message>
        <location filename="../core/service/sql_result_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/service/ui_sql_result_window.h" line="57"/>
        <source>Výsledek</source>
        <translation>Result</translation>
    </message>
    <message>
        <location filename="../core/service/sql_result_window.cpp" line="17"/>
        <source>Výsledek: </source>
        <translation>Result: </translation>
    </message>
</context>
<context>
    <name>karmo::TfDPH</name>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="347"/>
        <source>Nastavení rabatu a DPH</source>
        <translation>Rebate and VAT settings</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="348"/>
        <source>Rabat na léky a PZT</source>
        <translation>Rebate on drugs and material</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="11"/>
        <location filename="../invoicing/vat_settings_dialog.ui" line="14"/>
        <location filename="../invoicing/vat_settings_dialog.ui" line="17"/>
        <location filename="../invoicing/vat_settings_dialog.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="349"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="354"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="359"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="364"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="350"/>
        <source>Výše DPH na léky</source>
        <translation>VAT rate on drugs</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="13"/>
        <location filename="../invoicing/vat_settings_dialog.ui" line="16"/>
        <location filename="../invoicing/vat_settings_dialog.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="352"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="357"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="362"/>
        <source>inicializační údaj pro nový záznam</source>
        <translation>initial value for a new record</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="355"/>
        <source>Výše DPH na výkony</source>
        <translation>VAT rate on services</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="360"/>
        <source>Výše DPH na PZT a ostatní</source>
        <translation>VAT rate on material and other</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="21"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="365"/>
        <source>Aktuální sazby DPH:</source>
        <translation>Current VAT rates:</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="22"/>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="69"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="366"/>
        <source>základní</source>
        <translation>standard</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="24"/>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="367"/>
        <source>snížená</source>
        <translation>reduced</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="368"/>
        <source>Sledovat zaúčtování DPH</source>
        <translation>Monitor VAT booking</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="370"/>
        <source>program upozorní na pokus o zaúčtování jiné sazby DPH než 5%</source>
        <translation>the program warns when another VAT rate than 5% is booked</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="27"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="372"/>
        <source>Sledovaná sazba</source>
        <translation>Monitored rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="373"/>
        <source>Texty položek zjednodušené faktury:</source>
        <translation>Item texts of the simplified invoice:</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="374"/>
        <source>pro sníženou sazbu</source>
        <translation>for the reduced rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="375"/>
        <source>pro základní sazbu</source>
        <translation>for the standard rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="376"/>
        <source>Splatnost dluhu</source>
        <translation>Debt due in</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="377"/>
        <source>dní</source>
        <translation>days</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="378"/>
        <source>Aktuální kurs Eura</source>
        <translation>Current euro rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="379"/>
        <source>Kč/Euro</source>
        <translation>CZK/EUR</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="380"/>
        <source>Historie sazby DPH (účetní agendy)</source>
        <translation>VAT rate history (accounting agendas)</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="381"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="383"/>
        <source>nový záznam</source>
        <translation>new record</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="49"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="385"/>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="49"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="387"/>
        <source>oprava záznamu</source>
        <translation>edit record</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="389"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="391"/>
        <source>zrušení záznamu</source>
        <translation>delete record</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="393"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="395"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="60"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="398"/>
        <source>uloží nastavení a zavře okno</source>
        <translation>saves the settings and closes the window</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.ui" line="60"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_settings_dialog.h" line="400"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="22"/>
        <source>účetní rok</source>
        <translation>accounting year</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="27"/>
        <source>změna od měs.</source>
        <translation>change from month</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="31"/>
        <source>plátce DPH</source>
        <translation>VAT payer</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="33"/>
        <source>plátce</source>
        <translation>payer</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="34"/>
        <source>neplátce</source>
        <translation>non-payer</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="37"/>
        <source>základní saz.</source>
        <translation>standard rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="42"/>
        <source>snížená saz.</source>
        <translation>reduced rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_settings_dialog.cpp" line="177"/>
        <source>Chcete záznam opravdu smazat?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::TfDatum</name>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="144"/>
        <source>Zadejte období</source>
        <translation>Enter the period</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="89"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="147"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="145"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="102"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="149"/>
        <source>Čas</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="126"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="153"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="123"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="151"/>
        <source>potvrdit změnu</source>
        <translation>confirm the change</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="139"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="157"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.ui" line="136"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_date_dialog.h" line="155"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/date_dialog.cpp" line="85"/>
        <source>Neplatný formát času (hh:mm)</source>
        <translation>Invalid time format (hh:mm)</translation>
    </message>
</context>
<context>
    <name>karmo::TfDodaky</name>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="87"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="88"/>
        <source>Zrušit vystavení</source>
        <translation>Cancel issue</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="89"/>
        <source>zruší vystavení dodacího listu</source>
        <translation>cancels the issue of the delivery note</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="90"/>
        <source>Duplikát</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="91"/>
        <source>tisk duplikátu dodacího listu</source>
        <translation>prints a duplicate of the delivery note</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="92"/>
        <source>Duplikáty</source>
        <translation>Duplicates</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="93"/>
        <source>tisk duplikátů dodacích listů</source>
        <translation>prints duplicates of the delivery notes</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="94"/>
        <source>Denní přehled</source>
        <translation>Daily overview</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="95"/>
        <source>tisk denního přehledu dodacích listů</source>
        <translation>prints the daily overview of the delivery notes</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="113"/>
        <source>Dodací list je již zaúčtován.</source>
        <translation>The delivery note has already been billed.</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="114"/>
        <source>Zaúčtované dodací listy nelze smazat.</source>
        <translation>Billed delivery notes cannot be deleted.</translation>
    </message>
    <message>
        <location filename="../sales/delivery_notes_list.cpp" line="120"/>
        <source>Jste si jist(a), že chcete zrušit vystavení vybraného dodacího listu?</source>
        <translation>Are you sure you want to cancel the issue of the selected delivery note?</translation>
    </message>
</context>
<context>
    <name>karmo::TfDodavatel</name>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="173"/>
        <source>Dodavatel</source>
        <translation>Dodavatel</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="174"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="175"/>
        <source>Adresa</source>
        <translation>Address</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="176"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="177"/>
        <source>( IČ )</source>
        <translation>( Company ID )</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="178"/>
        <source>dodavatele</source>
        <translation>of the supplier</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="180"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="182"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="184"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_supplier_dialog.h" line="186"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.cpp" line="57"/>
        <source>Zadejte název dodavatele!</source>
        <translation>Enter the supplier&apos;s name!</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.cpp" line="61"/>
        <source>Zadejte adresu dodavatele!</source>
        <translation>Enter the supplier&apos;s address!</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.cpp" line="74"/>
        <source>Tento dodavatel je již v číselníku zaveden!</source>
        <translation>This supplier is already in the code list!</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.cpp" line="78"/>
        <source>Kód dodavatele musí být jednoznačný!</source>
        <translation>The supplier code must be unique!</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/supplier_dialog.cpp" line="82"/>
        <source>Dodavatel mezitím byl z číselníku smazán.</source>
        <translation>The supplier has been deleted from the code list meanwhile.</translation>
    </message>
</context>
<context>
    <name>karmo::TfDruhy</name>
    <message>
        <location filename="../clients/species_form.cpp" line="16"/>
        <source>Druh</source>
        <translation>Species</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="16"/>
        <source>Kód pohlaví</source>
        <translation>Sex code</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="17"/>
        <source>pořadí</source>
        <translation>order</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="17"/>
        <source>Pořadí</source>
        <translation>Order</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="20"/>
        <source>Číselník druhů </source>
        <translation>Species code list </translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="20"/>
        <source>Číselník kódů pohlaví </source>
        <translation>Sex code list </translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="48"/>
        <source>posunout  pořadí dopředu</source>
        <translation>move up in the order</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="50"/>
        <source>posunout  pořadí dozadu</source>
        <translation>move down in the order</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="52"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="61"/>
        <source>Nový druh zvířete</source>
        <translation>New animal species</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="61"/>
        <source>Nový kód pohlaví zvířete</source>
        <translation>New animal sex code</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="62"/>
        <location filename="../clients/species_form.cpp" line="77"/>
        <source>Druh zvířete</source>
        <translation>Animal species</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="62"/>
        <location filename="../clients/species_form.cpp" line="77"/>
        <source>Pohlaví zvířete</source>
        <translation>Animal sex</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="76"/>
        <source>Změna názvu druhu zvířete</source>
        <translation>Change of animal species name</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="76"/>
        <source>Změna kódu pohlaví zvířete</source>
        <translation>Change of animal sex code</translation>
    </message>
    <message>
        <location filename="../clients/species_form.cpp" line="94"/>
        <source>Chcete opravdu smazat vybraný záznam?</source>
        <translation>Do you really want to delete the selected record?</translation>
    </message>
</context>
<context>
    <name>karmo::TfFakturaDPH</name>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="847"/>
        <source>Sestavení dokladu</source>
        <translation>Composing a document</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="72"/>
        <location filename="../invoicing/document_composer_dialog.ui" line="160"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="848"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="850"/>
        <source>Plátce</source>
        <translation>Payer</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="127"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="849"/>
        <source>Kredit:</source>
        <translation>Credit:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="163"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="852"/>
        <source>veterinární správa, která doklad platí</source>
        <translation>the veterinary administration that pays the document</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="194"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="854"/>
        <source>číslo:</source>
        <translation>číslo:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="225"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="855"/>
        <source>do zahraničí</source>
        <translation>abroad</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="285"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="856"/>
        <source>Forma úhrady:</source>
        <translation>Payment form:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="295"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="857"/>
        <source>+               %</source>
        <translation>+               %</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="319"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="858"/>
        <source>Datum vystavení:</source>
        <translation>Date of issue:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="488"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="859"/>
        <source>Datum splatnosti:</source>
        <translation>Due date:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="586"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="860"/>
        <source>dnů</source>
        <translation>days</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="593"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="861"/>
        <source>Usk.zdan.plnění</source>
        <translation>Tax. supply</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="681"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="862"/>
        <source>za období</source>
        <translation>for a period</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="698"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="863"/>
        <source>Ošetřující lékaři</source>
        <translation>Attending vets</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="715"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="864"/>
        <source>Příští návštěva</source>
        <translation>Next visit</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="743"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="865"/>
        <source>Zpráva majiteli:</source>
        <translation>Zpráva majiteli:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="761"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="866"/>
        <source>obtížnost:</source>
        <translation>difficulty:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="771"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="867"/>
        <source>k úhradě</source>
        <translation>to pay</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="788"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="868"/>
        <source>ze zálohy</source>
        <translation>from advance</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="798"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="869"/>
        <source>dopl.zálohy</source>
        <translation>adv. top-up</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="815"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="870"/>
        <source>hal. vyrovnání</source>
        <translation>rounding</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="835"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="871"/>
        <source>zaplaceno</source>
        <translation>paid</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="850"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="872"/>
        <source>zaokrouhlit</source>
        <translation>round</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="862"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="874"/>
        <source>částka zaplaceno v eurech</source>
        <translation>amount paid in euros</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="872"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="876"/>
        <source>€</source>
        <translation>€</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="875"/>
        <location filename="../invoicing/document_composer_dialog.cpp" line="513"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="878"/>
        <source>Přepočet měny</source>
        <translation>Currency conversion</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="908"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="880"/>
        <source>typ účtu</source>
        <translation>account type</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="914"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="881"/>
        <source>jednoduchý</source>
        <translation>simple</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="921"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="882"/>
        <source>s rozpisem</source>
        <translation>with breakdown</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="928"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="883"/>
        <source>detailní</source>
        <translation>detailed</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="938"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="884"/>
        <source>tisk s razítkem</source>
        <translation>print with stamp</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="952"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="885"/>
        <source>&amp;Náhled</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="962"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="886"/>
        <source>&amp;Tisk</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="975"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="887"/>
        <source>&amp;Zaúčtovat</source>
        <translation>&amp;Post</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="985"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="888"/>
        <source>&amp;Dodací list</source>
        <translation>&amp;Delivery note</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="995"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="889"/>
        <source>&amp;Platební výměr</source>
        <translation>&amp;Payment assessment</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="1005"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="890"/>
        <source>S&amp;oupis</source>
        <translation>S&amp;ummary</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="1015"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="891"/>
        <source>&amp;Storno</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.ui" line="1025"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_composer_dialog.h" line="892"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="131"/>
        <source>hotově</source>
        <translation>cash</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="132"/>
        <source>převodem</source>
        <translation>transfer</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="133"/>
        <source>kartou</source>
        <translation>card</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="142"/>
        <location filename="../invoicing/document_composer_dialog.cpp" line="159"/>
        <source>Sestavení dokladu:  </source>
        <translation>Composing a document:  </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="187"/>
        <source>položka</source>
        <translation>item</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="187"/>
        <source>počet</source>
        <translation>quantity</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="187"/>
        <source>cena/ks</source>
        <translation>price/pc</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="187"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="188"/>
        <source>celkem bez DPH</source>
        <translation>total excl. VAT</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="188"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="199"/>
        <source>sazba daně</source>
        <translation>tax rate</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="199"/>
        <source>základ</source>
        <translation>base</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="199"/>
        <source>výše DPH</source>
        <translation>VAT amount</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="199"/>
        <source>včetně DPH</source>
        <translation>incl. VAT</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="239"/>
        <source>IČ: </source>
        <translation>Company ID: </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="240"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="251"/>
        <source>záloha: </source>
        <translation>advance: </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="269"/>
        <source>kartou: </source>
        <translation>card: </translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="484"/>
        <source>Fakturovat bez DPH?</source>
        <translation>Invoice without VAT?</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="513"/>
        <source>Zadejte kurs přepočtu Eura</source>
        <translation>Enter the euro exchange rate</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="678"/>
        <source>Zaúčtovat fakturu?</source>
        <translation>Post the invoice?</translation>
    </message>
    <message>
        <location filename="../invoicing/document_composer_dialog.cpp" line="698"/>
        <source>Tisk se nezdařil.</source>
        <translation>Printing failed.</translation>
    </message>
</context>
<context>
    <name>karmo::TfFiltr</name>
    <message>
        <source>Nesprávný operátor!</source>
        <translation type="vanished">The operator is not valid!</translation>
    </message>
    <message>
        <source>Zadejte celé číslo!</source>
        <translation type="vanished">Enter an integer value!</translation>
    </message>
    <message>
        <source>Zadejte číslo!</source>
        <translation type="vanished">Enter a numeric value!</translation>
    </message>
    <message>
        <source>Nebyla zadána žádná podmínka!</source>
        <translation type="vanished">No condition has been entered!</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.cpp" line="45"/>
        <source>sloupec</source>
        <translation>column</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.cpp" line="46"/>
        <source>operátor</source>
        <translation>operator</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.cpp" line="47"/>
        <source>hodnota</source>
        <translation>value</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/core/grid/ui_filter_builder_dialog.h" line="83"/>
        <source>V hodnotě se rozlišujjí malá a velká písmena!</source>
        <translation>Values are case sensitive!</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/core/grid/ui_filter_builder_dialog.h" line="87"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/core/grid/ui_filter_builder_dialog.h" line="85"/>
        <source>sestaví podmínku výběru a zavře okno</source>
        <translation>builds the selection condition and closes the window</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/core/grid/ui_filter_builder_dialog.h" line="91"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../core/grid/filter_builder_dialog.ui" line="49"/>
        <location filename="../build/karmo_lib_autogen/include/core/grid/ui_filter_builder_dialog.h" line="89"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
</context>
<context>
    <name>karmo::TfHeslo</name>
    <message>
        <location filename="../core/users/login_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_login_dialog.h" line="93"/>
        <source>Autorizace</source>
        <translation>Authorisation</translation>
    </message>
    <message>
        <location filename="../core/users/login_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_login_dialog.h" line="94"/>
        <source>Zadejte svoje heslo:</source>
        <translation>Enter your password:</translation>
    </message>
    <message>
        <location filename="../core/users/login_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_login_dialog.h" line="95"/>
        <source>CAPS aktivní !</source>
        <translation>CAPS LOCK on !</translation>
    </message>
    <message>
        <location filename="../core/users/login_dialog.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_login_dialog.h" line="96"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/users/login_dialog.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_login_dialog.h" line="97"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/users/login_dialog.cpp" line="78"/>
        <source>Aplikace ukončena uživatelem.</source>
        <translation>Application closed by the user.</translation>
    </message>
</context>
<context>
    <name>karmo::TfHesloZmena</name>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="138"/>
        <source>Změna uživatele </source>
        <translation>Change user </translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="139"/>
        <source>Současné heslo:</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="140"/>
        <source>Nové heslo:</source>
        <translation>New password:</translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="141"/>
        <source>Nové heslo (potvrzení):</source>
        <translation>New password (confirmation):</translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="143"/>
        <source>Skrýt znaky</source>
        <translation>Hide characters</translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="142"/>
        <source>CAPS aktivní!</source>
        <translation>CAPS LOCK on!</translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="144"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/users/password_change_dialog.ui" line="103"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_password_change_dialog.h" line="145"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::TfHodnoty</name>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="44"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="119"/>
        <source>posunout  pořadí dopředu</source>
        <translation>move up in the order</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="57"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="122"/>
        <source>posunout  pořadí dozadu</source>
        <translation>move down in the order</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="127"/>
        <source>Abecedně</source>
        <translation>Alphabetically</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="125"/>
        <source>seřadí abecedně hodnoty číselníku</source>
        <translation>sorts the values of the code list alphabetically</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="93"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="131"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="129"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="106"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="135"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="103"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="133"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="119"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="139"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.ui" line="116"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_value_list_dialog.h" line="137"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/value_list_dialog.cpp" line="130"/>
        <source>Chcete opravdu smazat vybranou hodnotu?</source>
        <translation>Are you sure you want to delete the selected item?</translation>
    </message>
</context>
<context>
    <name>karmo::TfKalPolozka</name>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="198"/>
        <source>Definice úkonu</source>
        <translation>Procedure definition</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="199"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="200"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="201"/>
        <source>Cena/jedn</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="63"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="202"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="79"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="203"/>
        <source>Sazba DPH</source>
        <translation>VAT rate</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="92"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="204"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="99"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="205"/>
        <source>Cena s DPH</source>
        <translation>Price incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="112"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="206"/>
        <source>Celkem s DPH</source>
        <translation>Total incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="139"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="208"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="142"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="210"/>
        <source>Vložit</source>
        <translation>Insert</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="155"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="212"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.ui" line="158"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_estimate_item_dialog.h" line="214"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.cpp" line="135"/>
        <source>Zadejte název položky!</source>
        <translation>Enter the item name!</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.cpp" line="137"/>
        <source>Zadejte počet položek!</source>
        <translation>Enter the number of items!</translation>
    </message>
    <message>
        <location filename="../sales/estimate_item_dialog.cpp" line="139"/>
        <source>Zadejte cenu položky!</source>
        <translation>Enter the item&apos;s price!</translation>
    </message>
</context>
<context>
    <name>karmo::TfKalendar</name>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="139"/>
        <source>Kalendář</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="140"/>
        <source>Předchozí měsíc</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="98"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="154"/>
        <source>Další měsíc</source>
        <translation>Next month</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="141"/>
        <source>leden</source>
        <translation>January</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="142"/>
        <source>únor</source>
        <translation>February</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="143"/>
        <source>březen</source>
        <translation>March</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="144"/>
        <source>duben</source>
        <translation>April</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="145"/>
        <source>květen</source>
        <translation>May</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="146"/>
        <source>červen</source>
        <translation>June</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="55"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="147"/>
        <source>červenec</source>
        <translation>July</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="60"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="148"/>
        <source>srpen</source>
        <translation>August</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="65"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="149"/>
        <source>září</source>
        <translation>September</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="150"/>
        <source>říjen</source>
        <translation>October</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="75"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="151"/>
        <source>listopad</source>
        <translation>November</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="80"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="152"/>
        <source>prosinec</source>
        <translation>December</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="132"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="155"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="145"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="159"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="142"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="157"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/calendar_dialog.ui" line="155"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_calendar_dialog.h" line="160"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Soubor nápovědy </source>
        <translation type="vanished">The help file </translation>
    </message>
    <message>
        <source> nelze otevřít.</source>
        <translation type="vanished"> cannot be opened.</translation>
    </message>
</context>
<context>
    <name>karmo::TfKalkul</name>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="311"/>
        <source>Kalkulace zákroku</source>
        <translation>Procedure cost estimate</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="312"/>
        <source>Klient:</source>
        <translation>Client:</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="314"/>
        <source>Pacient:</source>
        <translation>Patient:</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="316"/>
        <source>Ošetřující lékař:</source>
        <translation>Attending vet:</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="78"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="317"/>
        <source>Sklad</source>
        <translation>Stock</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="81"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="319"/>
        <source>přidá novou položku ze skladu</source>
        <translation>adds a new item from stock</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="91"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="321"/>
        <source>Úkony</source>
        <translation>Procedures</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="94"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="323"/>
        <source>přidá novou položku z číselníku úkonů</source>
        <translation>adds a new item from the services code list</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="104"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="325"/>
        <source>Ostatní/PZT</source>
        <translation>Other/material</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="107"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="327"/>
        <source>přidá novou položku z číselníku ostatních materiálů</source>
        <translation>adds a new item from the other materials code list</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="117"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="329"/>
        <source>Vakcínace</source>
        <translation>Vaccination</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="120"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="331"/>
        <source>přidá položky vybrané předdefinované vakcinace</source>
        <translation>adds the items of the chosen predefined vaccination</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="130"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="333"/>
        <source>Odčervení</source>
        <translation>Deworming</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="133"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="335"/>
        <source>přidá položky vybraného předdefinovaného odčervení</source>
        <translation>adds the items of the chosen predefined deworming</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="143"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="337"/>
        <source>Skupina</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="146"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="339"/>
        <source>přidá položky vybrané skupiny úkonů</source>
        <translation>adds the items of the chosen group of services</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="156"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="341"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="159"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="343"/>
        <source>přidá novou položku mimo číselníky</source>
        <translation>adds a new item outside the code lists</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="169"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="345"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="172"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="347"/>
        <source>změna vybrané položky</source>
        <translation>changes the selected item</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="182"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="349"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="185"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="351"/>
        <source>zrušení vybrané položky</source>
        <translation>deletes the selected item</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="208"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="353"/>
        <source>Zákrok</source>
        <translation>Procedure</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="218"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="354"/>
        <source>Celkem Kč</source>
        <translation>Total CZK</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="273"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="355"/>
        <source>€</source>
        <translation>€</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="276"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="357"/>
        <source>nastavení aktuálního kursu</source>
        <translation>sets the current exchange rate</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="286"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="359"/>
        <source>Tolerance</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="306"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="360"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="317"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="361"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="320"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="363"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="330"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="365"/>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="333"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="367"/>
        <source>přepočítá Kč na Euro</source>
        <translation>converts CZK to euros</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="353"/>
        <location filename="../sales/cost_estimate_window.ui" line="366"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="369"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="373"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="356"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="371"/>
        <source>zobrazí kalkulaci v RTF editoru</source>
        <translation>shows the estimate in the RTF editor</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="369"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="375"/>
        <source>zobrazí kalkulaci v textovém editoru</source>
        <translation>shows the estimate in the text editor</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="379"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="377"/>
        <source>Smlouva</source>
        <translation>Contract</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="382"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="379"/>
        <source>zobrazí kalkulaci dle vlastní šablony v RTF editoru</source>
        <translation>shows the estimate by your own template in the RTF editor</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="392"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="381"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.ui" line="395"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_cost_estimate_window.h" line="383"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.cpp" line="244"/>
        <source>Přepočet měny</source>
        <translation>Currency conversion</translation>
    </message>
    <message>
        <location filename="../sales/cost_estimate_window.cpp" line="244"/>
        <source>Zadejte kurs přepočtu Eura</source>
        <translation>Enter the euro exchange rate</translation>
    </message>
</context>
<context>
    <name>karmo::TfKartaPac</name>
    <message>
        <location filename="../clients/patient_card_form.ui" line="14"/>
        <location filename="../clients/patient_card_form.cpp" line="200"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="954"/>
        <source>Karta pacienta</source>
        <translation>Patient card</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="955"/>
        <source>Majitel</source>
        <translation>Owner</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="956"/>
        <source>Registrační číslo:</source>
        <translation>Registration number:</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="958"/>
        <source>Druh</source>
        <translation>Species</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="959"/>
        <source>Vzdálenost (km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="81"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="960"/>
        <source>Důležité upozornění</source>
        <translation>Important notice</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="961"/>
        <source>Plemeno (popis)</source>
        <translation>Breed (description)</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="116"/>
        <location filename="../clients/patient_card_form.ui" line="354"/>
        <location filename="../clients/patient_card_form.ui" line="535"/>
        <location filename="../clients/patient_card_form.ui" line="581"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="962"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="981"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="997"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1000"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="963"/>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="139"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="964"/>
        <source>Jmeno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="153"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="965"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="163"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="966"/>
        <source>Datum narození</source>
        <translation>Date of birth</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="173"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="967"/>
        <source>RFID (č.čipu)</source>
        <translation>RFID (chip no.)</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="189"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="969"/>
        <source>připojit čtečku</source>
        <translation>connect the reader</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="198"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="971"/>
        <source>Č.pasu</source>
        <translation>Passport no.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="212"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="972"/>
        <source>vydal jsem</source>
        <translation>issued by me</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="221"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="974"/>
        <source>vyplňte jen vydáváte-li pas osobně</source>
        <translation>fill in only if you issue the passport yourself</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="277"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="976"/>
        <source>Umístění</source>
        <translation>Location</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="291"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="977"/>
        <source>Čipoval jsem</source>
        <translation>Chipped by me</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="300"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="979"/>
        <source>vyplňte jen čipujete-li osobně</source>
        <translation>fill in only if you chip the animal yourself</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="357"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="983"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="366"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="985"/>
        <source>Plemenná kniha</source>
        <translation>Stud book</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="380"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="986"/>
        <source>Číslo zápisu</source>
        <translation>Entry no.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="394"/>
        <location filename="../clients/patient_card_form.cpp" line="237"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="987"/>
        <source>Život. číslo</source>
        <translation>Life no.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="408"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="988"/>
        <source>Lyssetka</source>
        <translation>Rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="422"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="989"/>
        <source>Chovná stanice</source>
        <translation>Breeding station</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="436"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="990"/>
        <source>Tetování</source>
        <translation>Tattoo</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="450"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="991"/>
        <source>Pacient je pojištěn</source>
        <translation>The patient is insured</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="457"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="992"/>
        <source>Exitus</source>
        <translation>Deceased</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="470"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="993"/>
        <source>Farma</source>
        <translation>Farm</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="484"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="994"/>
        <source>reg.č.</source>
        <translation>reg. no.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="498"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="995"/>
        <source>Kód a adresa stáje</source>
        <translation>Stable code and address</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="519"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="996"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="544"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="998"/>
        <source>kraj</source>
        <translation>region</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="558"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="999"/>
        <source>Kód a jméno k.ú.</source>
        <translation>Cadastral area code and name</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="590"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1001"/>
        <source>Zvířata: druh, počet</source>
        <translation>Animals: species, count</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="674"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1005"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="686"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1006"/>
        <source>popis chovu</source>
        <translation>herd description</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="696"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1007"/>
        <source>malochov</source>
        <translation>smallholding</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="699"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1009"/>
        <source>změnit druh chov na malochov</source>
        <translation>change the herd type to smallholding</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="709"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1011"/>
        <source>&amp;Změnit</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="712"/>
        <location filename="../clients/patient_card_form.ui" line="1021"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1013"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1042"/>
        <source>uložit změny do karty pacienta</source>
        <translation>save changes to the patient card</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="729"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1015"/>
        <source>Dosavadní vakcinace</source>
        <translation>Previous vaccinations</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="750"/>
        <location filename="../clients/patient_card_form.ui" line="803"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1016"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1019"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="760"/>
        <location filename="../clients/patient_card_form.ui" line="813"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1017"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1020"/>
        <source>EX</source>
        <translation>EX</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="782"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1018"/>
        <source>Dosavadní odčervení</source>
        <translation>Previous dewormings</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="835"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1021"/>
        <source>Dosavadní případy</source>
        <translation>Previous cases</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="857"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1022"/>
        <source>Obrazové výsledky</source>
        <translation>Image results</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="878"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1023"/>
        <source>Seznam RTG</source>
        <translation>X-ray list</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="900"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1024"/>
        <source>Seznam dosavadních vyšetření</source>
        <translation>List of previous examinations</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="924"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1026"/>
        <source>výsledek</source>
        <translation>result</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="935"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1028"/>
        <source>Stat.1</source>
        <translation>Stat.1</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="945"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1029"/>
        <source>Stat.2</source>
        <translation>Stat.2</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="955"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1030"/>
        <source>Stat.3</source>
        <translation>Stat.3</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="965"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1031"/>
        <source>Stat.Ex</source>
        <translation>Stat.Ex</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="998"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1032"/>
        <source>PET</source>
        <translation>PET</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="1001"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1034"/>
        <source>Registrace PET- pasu</source>
        <translation>PET passport registration</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="1008"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1036"/>
        <source>REG</source>
        <translation>REG</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="1011"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1038"/>
        <source>Registrace v registrech zvířat</source>
        <translation>Registration in animal registers</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="1018"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1040"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="1031"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1044"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.ui" line="1041"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_patient_card_form.h" line="1045"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="121"/>
        <location filename="../clients/patient_card_form.cpp" line="129"/>
        <location filename="../clients/patient_card_form.cpp" line="147"/>
        <location filename="../clients/patient_card_form.cpp" line="154"/>
        <source>Datum </source>
        <translation>Date </translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="122"/>
        <location filename="../clients/patient_card_form.cpp" line="130"/>
        <source>Popis </source>
        <translation>Description </translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="123"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="136"/>
        <location filename="../clients/patient_card_form.cpp" line="148"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="136"/>
        <source>Ident.</source>
        <translation>Ident.</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="137"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="138"/>
        <source>Otevřeno</source>
        <translation>Opened</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="139"/>
        <source>Uzavřeno</source>
        <translation>Closed</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="155"/>
        <source>typ</source>
        <translation>type</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="160"/>
        <source>Popis obrázku</source>
        <translation>Image description</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="161"/>
        <source>Soubor </source>
        <translation>File </translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="237"/>
        <source>Ušní číslo</source>
        <translation>Ear tag number</translation>
    </message>
    <message>
        <location filename="../clients/patient_card_form.cpp" line="242"/>
        <source>Karta pacienta - registrační číslo: </source>
        <translation>Patient card - registration number: </translation>
    </message>
</context>
<context>
    <name>karmo::TfKartaPripadu</name>
    <message>
        <source>Karta případu</source>
        <translation type="vanished">Case card</translation>
    </message>
    <message>
        <source>Majitel</source>
        <translation type="vanished">Owner</translation>
    </message>
    <message>
        <source>Pacient</source>
        <translation type="vanished">Patient</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="592"/>
        <source>Případ</source>
        <translation>Case</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="70"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="74"/>
        <source>vyléčeno</source>
        <translation>cured</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="74"/>
        <source>nedoléčeno</source>
        <translation>not fully cured</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="74"/>
        <source>exitus</source>
        <translation>exitus</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="74"/>
        <source>eutanasie</source>
        <translation>euthanasia</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="75"/>
        <source>uspokojivě</source>
        <translation>satisfactory</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="75"/>
        <source>infaustní</source>
        <translation>infaust</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="75"/>
        <source>dubiózně</source>
        <translation>dubious</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="75"/>
        <source>hospitalizace </source>
        <translation>hospitalisation </translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="76"/>
        <source>předáno</source>
        <translation>referred</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="76"/>
        <source>uzavřeno</source>
        <translation>closed</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="77"/>
        <source>státem</source>
        <translation>by the state</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="77"/>
        <source>chovatel</source>
        <translation>breeder</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="101"/>
        <source>Šablony textů</source>
        <translation>Text templates</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="288"/>
        <source>Zamčeno: </source>
        <translation>Locked: </translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="436"/>
        <source>Označit pacienta jako mrtvého?</source>
        <translation>Mark the patient as dead?</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="437"/>
        <source>Budou odstraněny i záznamy o objednávkách pacienta!</source>
        <translation>The patient&apos;s appointment records will also be removed!</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="503"/>
        <source>Tento identifikátor je již použit.</source>
        <translation>This identifier is already in use.</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="504"/>
        <source>Použijte jiný!</source>
        <translation>Use a different one!</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="534"/>
        <source>Případ uzavřen </source>
        <translation>Case closed </translation>
    </message>
    <message>
        <source>Tento den je nastaven jako den volna!</source>
        <translation type="vanished">This day is set as a day off!</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="597"/>
        <source>Seznam referentů</source>
        <translation>List of referrers</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="616"/>
        <source>Neni objednána příští návštěna.</source>
        <translation>No next visit has been booked.</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="616"/>
        <source>Objednat další návštěvu?</source>
        <translation>Book another visit?</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="666"/>
        <source>Zadejte referujícího lékaře!</source>
        <translation>Enter the referring vet!</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="698"/>
        <source>Změna data návštěvy</source>
        <translation>Change visit date</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="700"/>
        <source>Smazat návštěvu</source>
        <translation>Delete visit</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="702"/>
        <source>Odložit návštěvu do čekárny</source>
        <translation>Move visit to the waiting room</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="705"/>
        <source>Nová návštěva</source>
        <translation>New visit</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="706"/>
        <source>Změna ošetřujícího lékaře</source>
        <translation>Change attending vet</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="713"/>
        <source>Datum návštěvy</source>
        <translation>Visit date</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="744"/>
        <source>Chcete opravdu smazat vybranou návštěvu</source>
        <translation>Do you really want to delete the selected visit</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="756"/>
        <source>V případu nejsou žádné návštěvy.</source>
        <translation>The case has no visits.</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="757"/>
        <source>Bude smazán i případ.</source>
        <translation>The case will be deleted too.</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="826"/>
        <source>Uživatel </source>
        <translation>User </translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="827"/>
        <source> nemá oprávnění měnit ošetřujícího lékaře!</source>
        <translation> is not allowed to change the attending vet!</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="834"/>
        <source>Seznam uživatelů</source>
        <translation>User list</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="834"/>
        <source>Vyberte uživatele</source>
        <translation>Select a user</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="837"/>
        <source>Chcete opravdu změnit ošetřujícího lékaře návštěvy z </source>
        <translation>Do you really want to change the attending vet of the visit from </translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.cpp" line="837"/>
        <source> na </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Ošetřil</source>
        <translation type="vanished">Treated by</translation>
    </message>
    <message>
        <source>Váha</source>
        <translation type="vanished">Weight</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="594"/>
        <source>Majitel:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="598"/>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="44"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="600"/>
        <source>Pacient:</source>
        <translation>Patient:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="54"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="602"/>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="604"/>
        <source>Čip:</source>
        <translation>Chip:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="74"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="606"/>
        <source>Narozen:</source>
        <translation>Born:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="84"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="608"/>
        <source>Pohlaví:</source>
        <translation>Sex:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="611"/>
        <source>Případ:</source>
        <translation>Case:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="110"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="612"/>
        <source>Dia&amp;gnóza</source>
        <translation>Dia&amp;gnosis</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="115"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="613"/>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="614"/>
        <source>Referent:</source>
        <translation>Referrer:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="135"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="615"/>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="144"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="639"/>
        <source>Seznam návštěv</source>
        <translation>List of visits</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="165"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="616"/>
        <source>Hmotnost zvířete:</source>
        <translation>Animal weight:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="174"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="617"/>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="179"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="618"/>
        <source>Placeno</source>
        <translation>Paid by</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="188"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="619"/>
        <source>Zhodnocení:</source>
        <translation>Outcome:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="197"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="620"/>
        <source>Uzavřít případ</source>
        <translation>Close case</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="202"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="621"/>
        <source>&amp;Otevřít</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="212"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="623"/>
        <source>Příští návštěva:</source>
        <translation>Next visit:</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="221"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="624"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="226"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="625"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="231"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="626"/>
        <source>objednávka další návštěvy</source>
        <translation>book the next visit</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="236"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="627"/>
        <source>Ošetření provedl</source>
        <translation>Treated by</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="252"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="629"/>
        <source>Triasy</source>
        <translation>TPR</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="257"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="631"/>
        <source>dermatologické a jiné nákresy</source>
        <translation>dermatological and other drawings</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="258"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="633"/>
        <source>&amp;Kresby</source>
        <translation>&amp;Drawings</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="263"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="635"/>
        <source>přidá záznam do knihy RTG</source>
        <translation>adds a record to the X-ray book</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="264"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="637"/>
        <source>&amp;RTG</source>
        <translation>&amp;X-ray</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="269"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="638"/>
        <source>&amp;Hodnoty</source>
        <translation>&amp;Values</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="285"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="640"/>
        <source>Léky/Úkony/Ostatní</source>
        <translation>Drugs/Procedures/Other</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="288"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="641"/>
        <source>Zprávy</source>
        <translation>Reports</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="291"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="642"/>
        <source>Žádanky</source>
        <translation>Request forms</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="294"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="643"/>
        <source>Hotel</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="302"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="644"/>
        <source>Výkony</source>
        <translation>Services</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="307"/>
        <location filename="../casecard/case_card_window.ui" line="317"/>
        <location filename="../casecard/case_card_window.ui" line="327"/>
        <location filename="../casecard/case_card_window.ui" line="347"/>
        <location filename="../casecard/case_card_window.ui" line="357"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="645"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="647"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="649"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="653"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="655"/>
        <source>0,00 </source>
        <translation>0.00 </translation>
    </message>
    <message>
        <source>0,00</source>
        <translation type="vanished">0,00</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="312"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="646"/>
        <source>Léky</source>
        <translation>Drugs</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="322"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="648"/>
        <source>PZT</source>
        <translation>Materials</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="332"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="650"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="337"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="651"/>
        <source>0,00  </source>
        <translation>0.00  </translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="342"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="652"/>
        <source>Případ celkem</source>
        <translation>Case total</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="352"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="654"/>
        <source>Celkem s DPH</source>
        <translation>Total incl. VAT</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="366"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="656"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="371"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="657"/>
        <source>&amp;EKG</source>
        <translation>&amp;ECG</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="376"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="658"/>
        <source>Mikrobiologie</source>
        <translation>Microbiology</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="381"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="659"/>
        <source>Popis &amp;chovu</source>
        <translation>&amp;Herd description</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="386"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="660"/>
        <source>Ochrana</source>
        <translation>Withdrawal</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="387"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="662"/>
        <source>nastavení ochranné doby zvířat v chovu</source>
        <translation>withdrawal periods of the herd&apos;s animals</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="392"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="664"/>
        <source>Z&amp;měna skladu</source>
        <translation>Change &amp;store</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="400"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="665"/>
        <source>&amp;Učtenka</source>
        <translation>&amp;Receipt</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="401"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="667"/>
        <source>účtenka za navštěvu</source>
        <translation>receipt for the visit</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="406"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="669"/>
        <source>&amp;Doúčtování</source>
        <translation>Additional &amp;billing</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="407"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="671"/>
        <source>doúčtování případu</source>
        <translation>charging the rest of the case</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="412"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="673"/>
        <source>&amp;Pokladna</source>
        <translation>&amp;Cash desk</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="413"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="675"/>
        <source>odložení do čekárny k zaplacení</source>
        <translation>put into the waiting room to pay</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="418"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="677"/>
        <source>Dodá&amp;k</source>
        <translation>&amp;Delivery note</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="419"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="679"/>
        <source>dodací list za navštěvu</source>
        <translation>delivery note for the visit</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="424"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="681"/>
        <source>Dodací &amp;listy</source>
        <translation>Delivery &amp;notes</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="429"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="682"/>
        <source>S&amp;tátní zakázka</source>
        <translation>S&amp;tate order</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="430"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="684"/>
        <source>vytiskne hlášení o státní zakázce</source>
        <translation>prints the state order report</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="435"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="686"/>
        <source>Dokument.</source>
        <translation>Docs</translation>
    </message>
    <message>
        <location filename="../casecard/case_card_window.ui" line="440"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_case_card_window.h" line="687"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>karmo::TfLeky</name>
    <message>
        <location filename="../items/drug_form.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1074"/>
        <source>Vkládání léků</source>
        <translation>Enter drugs</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="8"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1075"/>
        <source>Název léku</source>
        <translation>Drug name</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1076"/>
        <source>Šarže</source>
        <translation>Batch</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1077"/>
        <source>Dávkování</source>
        <translation>Dosage</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1078"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1079"/>
        <source>Cena/ks</source>
        <translation>Price/pc</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1080"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1081"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1082"/>
        <source>Zvíře chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1083"/>
        <source>Rp.</source>
        <translation>Rx</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1084"/>
        <source>Odpis</source>
        <translation>Write-off</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1085"/>
        <source>1..</source>
        <translation>1..</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="26"/>
        <location filename="../items/drug_form.ui" line="37"/>
        <location filename="../items/drug_form.ui" line="48"/>
        <location filename="../items/drug_form.ui" line="59"/>
        <location filename="../items/drug_form.ui" line="70"/>
        <location filename="../items/drug_form.ui" line="81"/>
        <location filename="../items/drug_form.ui" line="92"/>
        <location filename="../items/drug_form.ui" line="103"/>
        <location filename="../items/drug_form.ui" line="114"/>
        <location filename="../items/drug_form.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1087"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1091"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1095"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1099"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1103"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1107"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1111"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1115"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1119"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1123"/>
        <source>Alt+C zobrazí seznam zvířat chovu</source>
        <translation>Alt+C shows the list of herd animals</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1089"/>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1093"/>
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="51"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1097"/>
        <source>4.</source>
        <translation>4.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="62"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1101"/>
        <source>5.</source>
        <translation>5.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1105"/>
        <source>6.</source>
        <translation>6.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="84"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1109"/>
        <source>7.</source>
        <translation>7.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="95"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1113"/>
        <source>8.</source>
        <translation>8.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="106"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1117"/>
        <source>9.</source>
        <translation>9.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="117"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1121"/>
        <source>10.</source>
        <translation>10.</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="129"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1125"/>
        <source>Ša&amp;rže</source>
        <translation>Ba&amp;tches</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="129"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1127"/>
        <source>zobrazí/schová šarže (Alt+r)</source>
        <translation>shows/hides batches (Alt+t)</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="130"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1129"/>
        <source>Sleva (-) / přirážka (+)</source>
        <translation>Discount (-) / surcharge (+)</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="132"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1130"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="133"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1131"/>
        <source>Sleva</source>
        <translation>Discount</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="133"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1133"/>
        <source>uplatnit slevu</source>
        <translation>apply discount</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1135"/>
        <source>Sklad</source>
        <translation>Stock</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1137"/>
        <source>Sklad léků (Alt+s)</source>
        <translation>Drug stock (Alt+s)</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1139"/>
        <source>Číselník</source>
        <translation>Code list</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1141"/>
        <source>Číselník léků (Alt+c)</source>
        <translation>Drug code list (Alt+c)</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1143"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1145"/>
        <source>zaúčtuje položky</source>
        <translation>bills the items</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1147"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1149"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1151"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/drug_form.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_drug_form.h" line="1153"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../items/drug_form.cpp" line="220"/>
        <location filename="../items/drug_form.cpp" line="237"/>
        <source>Nemáte oprávnění pro tuto operaci!</source>
        <translation>You do not have permission for this operation!</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="223"/>
        <source>V režimu sledování stavu množství na skladových kartách</source>
        <translation>In the mode of tracking quantities on stock cards</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="226"/>
        <source>nelze vyskladnit větší množství než je na skladové kartě!</source>
        <translation>you cannot issue a larger quantity than there is on the stock card!</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="233"/>
        <source>Vyskladňujete větší množství než je na skladové kartě.</source>
        <translation>You are issuing a larger quantity than there is on the stock card.</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="235"/>
        <source>Na skladové kartě je </source>
        <translation>The stock card holds </translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="236"/>
        <source> jednotek.</source>
        <translation> units.</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="237"/>
        <source>Mám pokračovat?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="247"/>
        <source>Vykázána položka s nulovou sazbou DPH.</source>
        <translation>An item with a zero VAT rate has been entered.</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="250"/>
        <location filename="../items/drug_rows.cpp" line="266"/>
        <source>Chcete jí zaúčtovat?</source>
        <translation>Do you want to book it?</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="263"/>
        <source>Vykázána položka s jinou sazbou DPH než </source>
        <translation>An item with a VAT rate other than </translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="277"/>
        <source>Vykázána položka(y) v nulovém počtu.</source>
        <translation>Item(s) with zero quantity entered.</translation>
    </message>
    <message>
        <location filename="../items/drug_rows.cpp" line="279"/>
        <source>Chcete jí(e) zaúčtovat?</source>
        <translation>Do you want to book it (them)?</translation>
    </message>
</context>
<context>
    <name>karmo::TfLineCorrection</name>
    <message>
        <location filename="../items/correction_form.ui" line="5"/>
        <location filename="../items/correction_form.cpp" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="240"/>
        <source>Oprava zaúčtování léku</source>
        <translation>Correction of a booked drug</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="241"/>
        <source>Název léku</source>
        <translation>Drug name</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="242"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="243"/>
        <source>Šarže</source>
        <translation>Batch</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="244"/>
        <source>Dávkování</source>
        <translation>Dosage</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="245"/>
        <source>Počet</source>
        <translation>Count</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="246"/>
        <source>Cena/ks</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="247"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="248"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="249"/>
        <source>Zvíře chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="250"/>
        <source>Rp.</source>
        <translation>Rx</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="251"/>
        <source>Oprav
na skladě</source>
        <translation>Correct
in stock</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="253"/>
        <source>Popis chovu</source>
        <translation>Herd description</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="254"/>
        <source>Ša&amp;rže</source>
        <translation>Ba&amp;tch</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="255"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="257"/>
        <source>zaúčtuje položku</source>
        <translation>books the item</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="259"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/correction_form.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_correction_form.h" line="261"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/correction_form.cpp" line="49"/>
        <source>Oprava vyúčtování PZT</source>
        <translation>Correction of a booked material</translation>
    </message>
    <message>
        <location filename="../items/correction_form.cpp" line="50"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/correction_form.cpp" line="51"/>
        <location filename="../items/correction_form.cpp" line="56"/>
        <source>Cena/jedn.</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <location filename="../items/correction_form.cpp" line="54"/>
        <source>Oprava zaúčtování úkonu</source>
        <translation>Correction of a booked service</translation>
    </message>
    <message>
        <location filename="../items/correction_form.cpp" line="55"/>
        <source>Název úkonu</source>
        <translation>Service name</translation>
    </message>
    <message>
        <location filename="../items/correction_form.cpp" line="178"/>
        <source>Přejete si opravit také záznam v knize jízd?</source>
        <translation>Do you also want to correct the entry in the logbook?</translation>
    </message>
</context>
<context>
    <name>karmo::TfMailMsg</name>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="133"/>
        <source>Mailová zpráva</source>
        <translation>E-mail message</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="142"/>
        <source>Adresát:</source>
        <translation>Recipient:</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="143"/>
        <source>Předmět:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="44"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="144"/>
        <source>Zpráva:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="66"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="145"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="69"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="147"/>
        <source>nastavení e-mailu</source>
        <translation>e-mail settings</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="86"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="149"/>
        <source>Odeslat</source>
        <translation>Send</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="89"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="151"/>
        <source>odešle mail</source>
        <translation>sends the e-mail</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="99"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="153"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="102"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="155"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="114"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="134"/>
        <source>vložit klienta</source>
        <translation>insert client</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="117"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="136"/>
        <source>Ctrl+M</source>
        <translation>Ctrl+M</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="122"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="138"/>
        <source>vložit zvíře</source>
        <translation>insert animal</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_message_dialog.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_message_dialog.h" line="140"/>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
</context>
<context>
    <name>karmo::TfMailSet</name>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="197"/>
        <source>Nastavení odesílání e-mailu</source>
        <translation>E-mail sending settings</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="198"/>
        <source>Server odchozí pošty (SMTP)</source>
        <translation>Outgoing mail server (SMTP)</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="199"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="200"/>
        <source>Adresa odesílatele</source>
        <translation>Sender address</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="59"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="201"/>
        <source>Jméno odesílatele</source>
        <translation>Sender name</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="202"/>
        <source>Název účtu</source>
        <translation>Account name</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="87"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="203"/>
        <source>Heslo</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="106"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="204"/>
        <source>Typ autorizace</source>
        <translation>Authentication type</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="112"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="205"/>
        <source>bez autorizace</source>
        <translation>no authentication</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="119"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="206"/>
        <source>jméno + heslo</source>
        <translation>name + password</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="126"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="207"/>
        <source>zabezpečené přihlášení</source>
        <translation>secure login</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="136"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="208"/>
        <source>Požadovat potvrzení příjmu</source>
        <translation>Request a read receipt</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="152"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="209"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="155"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="211"/>
        <source>uloží změnu a zavře okno</source>
        <translation>saves the change and closes the window</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="168"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="213"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.ui" line="171"/>
        <location filename="../build/karmo_lib_autogen/include/core/mail/ui_mail_settings_dialog.h" line="215"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/mail/mail_settings_dialog.cpp" line="54"/>
        <source>Nastavení e-mailu se nepodařilo uložit.</source>
        <translation>The e-mail settings could not be saved.</translation>
    </message>
</context>
<context>
    <name>karmo::TfMajitel</name>
    <message>
        <location filename="../clients/owner_card_form.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="473"/>
        <source>Karta majitele</source>
        <translation>Owner card</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="474"/>
        <source>Příjmení/název organizace</source>
        <translation>Surname/organisation name</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="475"/>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="476"/>
        <source>Titul</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="477"/>
        <source>Alternativní fakturační název</source>
        <translation>Alternative billing name</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="479"/>
        <source>Ulice</source>
        <translation>Street</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="480"/>
        <source>Číslo</source>
        <translation>Number</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="52"/>
        <location filename="../clients/owner_card_form.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="481"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="482"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="484"/>
        <source>seznam PSČ</source>
        <translation>list of postcodes</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="61"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="486"/>
        <source>Obec</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="67"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="487"/>
        <source>Kraj</source>
        <translation>Region</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="488"/>
        <source>Stát</source>
        <translation>Country</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="79"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="489"/>
        <source>IČ</source>
        <translation>Company ID</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="85"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="490"/>
        <source>DIČ</source>
        <translation>VAT ID</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="91"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="491"/>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="97"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="492"/>
        <source>Mobil</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="103"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="493"/>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="109"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="494"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="115"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="495"/>
        <source>Reg.č.hospodářství</source>
        <translation>Holding reg. no.</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="121"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="496"/>
        <source>(Reg.č.chovatele/kód ČMSCH)</source>
        <translation>(Breeder reg. no./ČMSCH code)</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="124"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="497"/>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="130"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="498"/>
        <source>Bonita %</source>
        <translation>Rating %</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="136"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="499"/>
        <source>Sleva (-) / přirážka (+) na léky %</source>
        <translation>Discount (-) / surcharge (+) on drugs %</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="142"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="500"/>
        <source>Kredit</source>
        <translation>Credit</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="501"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="503"/>
        <source>změna kreditu</source>
        <translation>change credit</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="151"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="505"/>
        <source>Pozn.</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="157"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="506"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="157"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="508"/>
        <source>nastavení barvy poznámky</source>
        <translation>note colour setting</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="160"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="510"/>
        <source>Doklad</source>
        <translation>ID document</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="166"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="511"/>
        <source>Datum nar./r.č.</source>
        <translation>Date of birth/personal no.</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="172"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="512"/>
        <source>Neuhrazeno</source>
        <translation>Unpaid</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="178"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="513"/>
        <source>Zasílací adresa</source>
        <translation>Mailing address</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="187"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="514"/>
        <source>V evidenci od</source>
        <translation>Registered since</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="190"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="515"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="191"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="516"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="191"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="518"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.ui" line="192"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_card_form.h" line="520"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.cpp" line="43"/>
        <source>Je-li vyplněn, použije se jako 1.řádek fakturační adresy</source>
        <translation>If filled in, it is used as the 1st line of the billing address</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.cpp" line="44"/>
        <source>Je-li vyplněn, použije se jako 2.řádek fakturační adresy</source>
        <translation>If filled in, it is used as the 2nd line of the billing address</translation>
    </message>
    <message>
        <location filename="../clients/owner_card_form.cpp" line="66"/>
        <location filename="../clients/owner_card_form.cpp" line="129"/>
        <source>Karta majitele č.: </source>
        <translation>Owner card no.: </translation>
    </message>
    <message>
        <source>Příjmení musí být zadáno.</source>
        <translation type="vanished">The surname must be entered.</translation>
    </message>
    <message>
        <source>E-mail musí být zadán.</source>
        <translation type="vanished">The e-mail must be entered.</translation>
    </message>
    <message>
        <source>Neplatný e-mail</source>
        <translation type="vanished">Invalid e-mail</translation>
    </message>
</context>
<context>
    <name>karmo::TfMajitele</name>
    <message>
        <location filename="../clients/owners_list.cpp" line="59"/>
        <source>Seznam majitelů</source>
        <translation>List of owners</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="70"/>
        <source>Příjmení</source>
        <translation>Surname</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="71"/>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="72"/>
        <source>Titul</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="73"/>
        <source>Ulice</source>
        <translation>Street</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="74"/>
        <source>č.p.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="75"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="76"/>
        <source>Obec</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="77"/>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="78"/>
        <source>Mobil</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="79"/>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="80"/>
        <source>email</source>
        <translation>email</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="81"/>
        <source>typ</source>
        <translation>type</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="82"/>
        <source>IČO</source>
        <translation>Company ID</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="83"/>
        <source>DIČ</source>
        <translation>VAT ID</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="84"/>
        <source>chovatel</source>
        <translation>breeder</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="85"/>
        <source>kategorie</source>
        <translation>category</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="86"/>
        <source>bonita</source>
        <translation>rating</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="87"/>
        <source>kredit</source>
        <translation>credit</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="88"/>
        <source>sleva</source>
        <translation>discount</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="89"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="122"/>
        <source>založit novou kartu majitele</source>
        <translation>create a new owner card</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="123"/>
        <source>oprava údajů na kartě majitele</source>
        <translation>edit the details on the owner card</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="124"/>
        <source>vybere záznam a zavře okno</source>
        <translation>selects the record and closes the window</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="125"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="129"/>
        <source>Štítky</source>
        <translation>Labels</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="129"/>
        <source>tisk štítků</source>
        <translation>print labels</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="131"/>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="131"/>
        <source>seznam majitelů se slevou</source>
        <translation>list of owners with a discount</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="132"/>
        <source>Kateg.</source>
        <translation>Categ.</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="133"/>
        <source>seznam majitelů dle katerorií</source>
        <translation>list of owners by category</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="134"/>
        <source>Filtr</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="135"/>
        <source>zobrazí okno pro zadání kritéria výběru záznamů</source>
        <translation>shows a window for entering the record selection criteria</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="136"/>
        <source>Nulovat filtr</source>
        <translation>Reset filter</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="137"/>
        <source>vynuluje podmínky a zobrazí celý seznam</source>
        <translation>clears the conditions and shows the whole list</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="138"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="139"/>
        <source>export seznamu do textového souboru</source>
        <translation>export the list to a text file</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="140"/>
        <source>Export XLS</source>
        <translation>Export XLS</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="141"/>
        <source>export seznamu do XLS souboru</source>
        <translation>export the list to an XLS file</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="142"/>
        <source>Vizitka</source>
        <translation>Contact card</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="143"/>
        <source>export vizitky do textového souboru pro tisk</source>
        <translation>export the contact card to a text file for printing</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="144"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="157"/>
        <source>parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce</source>
        <translation>set the sorting and search parameter by clicking the header of the required column</translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="174"/>
        <source>Vybráno: </source>
        <translation>Selected: </translation>
    </message>
    <message>
        <location filename="../clients/owners_list.cpp" line="183"/>
        <source>Vybráno: 0</source>
        <translation>Selected: 0</translation>
    </message>
</context>
<context>
    <name>karmo::TfNavstevyH</name>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="126"/>
        <source>Diagnostická analýza</source>
        <translation>Diagnostic analysis</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="127"/>
        <source>přesný název</source>
        <translation>exact name</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="128"/>
        <source>Zpráva</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="130"/>
        <source>sestaví lékařskou zprávu o průběhu léčení vybraného případu</source>
        <translation>compiles a medical report on the course of treatment of the selected case</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="132"/>
        <source>Léčiva</source>
        <translation>Drugs</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="134"/>
        <source>sestaví zprávu o aplikovaných léčivech v vybraném případu</source>
        <translation>compiles a report on the drugs administered in the selected case</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="136"/>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="138"/>
        <source>zařazení do orgánového systému</source>
        <translation>organ system classification</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="140"/>
        <source>Seznam</source>
        <translation>List</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="142"/>
        <source>exportuje seznam z tabulky do  XLS souboru</source>
        <translation>exports the list from the table to an XLS file</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="144"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="146"/>
        <source>zobrazí detaily návštěvy</source>
        <translation>shows the visit details</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="148"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_diagnosis_analysis_window.h" line="149"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="37"/>
        <source>Hlavní diagnóza</source>
        <translation>Main diagnosis</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="38"/>
        <source>Otevřeno</source>
        <translation>Opened</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="40"/>
        <source>Uzavřeno</source>
        <translation>Closed</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="42"/>
        <source>Dny léčení</source>
        <translation>Days of treatment</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="44"/>
        <source>Návštěv</source>
        <translation>Visits</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="46"/>
        <source>Zhodnocení</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="48"/>
        <source>Pacient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="50"/>
        <source>Majitel</source>
        <translation>Owner</translation>
    </message>
    <message>
        <location filename="../casecard/diagnosis_analysis_window.cpp" line="103"/>
        <source> Počet záznamů: </source>
        <translation> Number of records: </translation>
    </message>
    <message>
        <source>Dokumentace byla uložena do souboru </source>
        <translation type="vanished">The documentation has been saved to the file </translation>
    </message>
</context>
<context>
    <name>karmo::TfNotes</name>
    <message>
        <location filename="../core/notes/notes_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="174"/>
        <source>Seznam poznámek</source>
        <translation>List of notes</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="98"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="176"/>
        <source>smaže záznam</source>
        <translation>deletes the record</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="111"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="179"/>
        <source>nový záznam</source>
        <translation>new record</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="124"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="182"/>
        <source>oprava záznamu</source>
        <translation>edit record</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="137"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="185"/>
        <source>tisk poznámky</source>
        <translation>print note</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="140"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="187"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="150"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="189"/>
        <source>zkopíruje zprávu do schránky</source>
        <translation>copies the message to the clipboard</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="153"/>
        <location filename="../core/notes/notes_form.cpp" line="81"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="191"/>
        <source>Do schránky</source>
        <translation>To clipboard</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="170"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="193"/>
        <source>vyběr karty</source>
        <translation>select card</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="173"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="195"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="186"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="197"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="189"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="199"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.ui" line="199"/>
        <location filename="../build/karmo_lib_autogen/include/core/notes/ui_notes_form.h" line="201"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="79"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="95"/>
        <source> Počet záznamů: </source>
        <translation> Record count: </translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="220"/>
        <source>Zadejte název nové poznámky/textu:</source>
        <translation>Enter the name of the new note/text:</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="235"/>
        <source>Zadejte název poznámky:</source>
        <translation>Enter the name of the note:</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="250"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="269"/>
        <source>Zpráva</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../core/notes/notes_form.cpp" line="269"/>
        <source>Text poznámky byl zkopírován do schránky.</source>
        <translation>The text of the note has been copied to the clipboard.</translation>
    </message>
</context>
<context>
    <name>karmo::TfNovyPac</name>
    <message>
        <location filename="../clients/new_patient_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="693"/>
        <source>Karta pacienta</source>
        <translation>Patient card</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="694"/>
        <source>Majitel</source>
        <translation>Owner</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="695"/>
        <source>Registrační číslo:</source>
        <translation>Registration no.:</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="697"/>
        <source>Druh</source>
        <translation>Species</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="698"/>
        <source>Vzdálenost (km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="81"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="699"/>
        <source>Důležité upozornění</source>
        <translation>Important notice</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="700"/>
        <source>Plemeno (popis)</source>
        <translation>Breed (description)</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="116"/>
        <location filename="../clients/new_patient_form.ui" line="350"/>
        <location filename="../clients/new_patient_form.ui" line="524"/>
        <location filename="../clients/new_patient_form.ui" line="570"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="701"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="717"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="732"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="735"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="702"/>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="139"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="703"/>
        <source>Jmeno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="153"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="704"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="163"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="705"/>
        <source>Datum narození</source>
        <translation>Date of birth</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="173"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="706"/>
        <source>RFID (č.čipu)</source>
        <translation>RFID (chip no.)</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="194"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="707"/>
        <source>Č.pasu</source>
        <translation>Passport no.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="208"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="708"/>
        <source>vydal jsem</source>
        <translation>Issued by me</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="217"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="710"/>
        <source>vyplňte jen vydáváte-li pas osobně</source>
        <translation>fill in only if you issue the passport yourself</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="273"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="712"/>
        <source>Umístění</source>
        <translation>Location</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="287"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="713"/>
        <source>Čipoval jsem</source>
        <translation>Chipped by me</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="296"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="715"/>
        <source>vyplňte jen čipujete-li osobně</source>
        <translation>fill in only if you do the chipping yourself</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="353"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="719"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="362"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="721"/>
        <source>Plemenná kniha</source>
        <translation>Stud book</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="376"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="722"/>
        <source>Číslo zápisu</source>
        <translation>Entry no.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="390"/>
        <location filename="../clients/new_patient_form.cpp" line="75"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="723"/>
        <source>Životní číslo</source>
        <translation>Life number</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="404"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="724"/>
        <source>Lyssetka</source>
        <translation>Rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="418"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="725"/>
        <source>Chovná stanice</source>
        <translation>Breeding station</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="432"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="726"/>
        <source>Tetovací číslo</source>
        <translation>Tattoo no.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="446"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="727"/>
        <source>Pacient je pojištěn</source>
        <translation>Patient is insured</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="459"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="728"/>
        <source>Farma</source>
        <translation>Farm</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="473"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="729"/>
        <source>reg.č.</source>
        <translation>reg. no.</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="487"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="730"/>
        <source>Kód a jméno stáje</source>
        <translation>Stable code and name</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="508"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="731"/>
        <source>PSČ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="533"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="733"/>
        <source>kraj</source>
        <translation>region</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="547"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="734"/>
        <source>Kód a jméno k.ú.</source>
        <translation>Cadastral area code and name</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="579"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="736"/>
        <source>Zvířata: druh, počet</source>
        <translation>Animals: species, count</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="663"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="740"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="685"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="741"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="688"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="743"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="701"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="745"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.ui" line="711"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_new_patient_form.h" line="746"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../clients/new_patient_form.cpp" line="75"/>
        <source>Ušní číslo</source>
        <translation>Ear number</translation>
    </message>
</context>
<context>
    <name>karmo::TfOVSka</name>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="135"/>
        <source>Adresa veterinární správy</source>
        <translation>Address of the veterinary administration</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="136"/>
        <source>1.řádek</source>
        <translation>Line 1</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="137"/>
        <source>2.řádek</source>
        <translation>Line 2</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="138"/>
        <source>3.řádek</source>
        <translation>Line 3</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="139"/>
        <source>4.řádek</source>
        <translation>Line 4</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="140"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_administration_dialog.h" line="141"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../invoicing/administration_dialog.cpp" line="45"/>
        <source>Zadejte alespoň 1. řádek adresy!</source>
        <translation>Enter at least the first line of the address!</translation>
    </message>
</context>
<context>
    <name>karmo::TfOVSky</name>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="32"/>
        <source>Seznam veterinárních správ</source>
        <translation>Veterinary administrations</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="38"/>
        <source>název</source>
        <translation>name</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="45"/>
        <source>adresa 2.ř</source>
        <translation>address line 2</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="52"/>
        <source>adresa 3.ř</source>
        <translation>address line 3</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="59"/>
        <source>adresa 4.ř</source>
        <translation>address line 4</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="80"/>
        <source>vyběr karty</source>
        <translation>pick the record</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="83"/>
        <source>Třídění dle:</source>
        <translation>Sorted by:</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="93"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="93"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../invoicing/administrations_list.cpp" line="164"/>
        <source>Veterinární správa je uvedena na vystavených dokladech a nelze ji smazat.</source>
        <translation>The veterinary administration is named on issued documents and cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>karmo::TfObcasi</name>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="257"/>
        <source>Zadejte období</source>
        <translation>Enter the period</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="258"/>
        <source>Od data</source>
        <translation>From date</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="89"/>
        <location filename="../core/dialogs/period_times_dialog.ui" line="245"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="260"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="264"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="170"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="262"/>
        <source>Do data</source>
        <translation>To date</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="337"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="267"/>
        <source>potvrzení výběru období</source>
        <translation>confirms the chosen period</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="340"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="269"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="350"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="271"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_times_dialog.ui" line="353"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_times_dialog.h" line="273"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::TfObdobi</name>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="89"/>
        <location filename="../core/dialogs/period_dialog.ui" line="177"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="186"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="190"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="204"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="195"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="217"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="199"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="214"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="197"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="183"/>
        <source>Zadejte období</source>
        <translation>Enter the period</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="184"/>
        <source>Od data</source>
        <translation>From date</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="102"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="188"/>
        <source>Do data</source>
        <translation>To date</translation>
    </message>
    <message>
        <location filename="../core/dialogs/period_dialog.ui" line="201"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_period_dialog.h" line="193"/>
        <source>potvrzení výběru období</source>
        <translation>confirms the chosen period</translation>
    </message>
</context>
<context>
    <name>karmo::TfOdpisy</name>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="117"/>
        <source>vrátí odpis zpět na skladovou kartu</source>
        <translation>returns the write-off to the stock card</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="118"/>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="120"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="119"/>
        <source>export seznamu do textového souboru</source>
        <translation>export the list to a text file</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="121"/>
        <source>export seznamu do XLS souboru</source>
        <translation>export the list to an XLS file</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="122"/>
        <source>Odběry</source>
        <translation>Take-offs</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="123"/>
        <source>seznam odběrů zaměstnanců</source>
        <translation>list of staff take-offs</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="124"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="139"/>
        <source>Třídění dle: </source>
        <translation>Sort by: </translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="161"/>
        <source>Nelze vrátit odpis zpět na skladovou kartu</source>
        <translation>The write-off cannot be returned to the stock card</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="162"/>
        <source>neboť karta již neexistuje.</source>
        <translation>because the card no longer exists.</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="171"/>
        <source>Chcete opravdu vrátit odpis zpět na skladovou kartu?</source>
        <translation>Do you really want to return the write-off to the stock card?</translation>
    </message>
    <message>
        <location filename="../stock/writeoffs/writeoffs_list.cpp" line="185"/>
        <source>Odpis již byl vrácen na skladovou kartu.</source>
        <translation>The write-off has already been returned to the stock card.</translation>
    </message>
</context>
<context>
    <name>karmo::TfOprogramu</name>
    <message>
        <location filename="../core/dialogs/about_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_about_dialog.h" line="141"/>
        <source>O programu</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../core/dialogs/about_dialog.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_about_dialog.h" line="142"/>
        <source>program pro veterinární ordinace</source>
        <translation>software for veterinary practices</translation>
    </message>
    <message>
        <location filename="../core/dialogs/about_dialog.ui" line="88"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_about_dialog.h" line="143"/>
        <source>Verze OS: </source>
        <translation>OS version: </translation>
    </message>
    <message>
        <location filename="../core/dialogs/about_dialog.cpp" line="17"/>
        <source>Verze 5.0, sestavení: </source>
        <translation>Version 5.0, build: </translation>
    </message>
</context>
<context>
    <name>karmo::TfOrgany</name>
    <message>
        <location filename="../casecard/organ_systems_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_organ_systems_dialog.h" line="82"/>
        <source>Zařazení do orgánového systému</source>
        <translation>Assignment to organ systems</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.ui" line="19"/>
        <location filename="../casecard/organ_systems_dialog.cpp" line="57"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_organ_systems_dialog.h" line="83"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_organ_systems_dialog.h" line="84"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_organ_systems_dialog.h" line="85"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.cpp" line="48"/>
        <source>Systém</source>
        <translation>System</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.cpp" line="48"/>
        <source>Subsystém</source>
        <translation>Subsystem</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.cpp" line="48"/>
        <source>Zařazeno</source>
        <translation>Assigned</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.cpp" line="48"/>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.cpp" line="57"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../casecard/organ_systems_dialog.cpp" line="71"/>
        <source>Povoleno pouze: x - označit / Delete - odebrat</source>
        <translation>Allowed only: x - mark / Delete - remove</translation>
    </message>
</context>
<context>
    <name>karmo::TfPZTy</name>
    <message>
        <location filename="../items/material_booking_form.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="636"/>
        <source>Zaúčtování PZT a ostatního zboží</source>
        <translation>Billing of PZT and other goods</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="637"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="638"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="639"/>
        <source>Cena/ks</source>
        <translation>Price/pc</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="640"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="641"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="642"/>
        <source>Zvíře chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="643"/>
        <source>Odpis</source>
        <translation>Write-off</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="645"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="648"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="651"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="654"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="657"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="660"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="663"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="666"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="669"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="672"/>
        <source>Alt+C zobrazí seznam zvířat chovu</source>
        <translation>Alt+C shows the list of herd animals</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="674"/>
        <source>Sklad</source>
        <translation>Stock</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="676"/>
        <source>Sklad PZT (Alt+s)</source>
        <translation>PZT stock (Alt+s)</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="678"/>
        <source>Číselník</source>
        <translation>Code list</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="680"/>
        <source>Číselník PZT (Alt+c)</source>
        <translation>PZT code list (Alt+c)</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="682"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="683"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="685"/>
        <source>zaúčtuje položky</source>
        <translation>bills the items</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="687"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_material_booking_form.h" line="689"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.cpp" line="44"/>
        <source>Vykázána položka s nulovou sazbou DPH.</source>
        <translation>An item with a zero VAT rate has been entered.</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.cpp" line="45"/>
        <source>Vykázána položka s jinou sazbou DPH než </source>
        <translation>An item with a VAT rate other than </translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.cpp" line="45"/>
        <source>Chcete jí zaúčtovat?</source>
        <translation>Do you want to bill it?</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.cpp" line="49"/>
        <source>Vykázána položka(y) v nulovém počtu.</source>
        <translation>Item(s) with zero quantity entered.</translation>
    </message>
    <message>
        <location filename="../items/material_booking_form.cpp" line="50"/>
        <source>Chcete jí(e) zaúčtovat?</source>
        <translation>Do you want to bill it (them)?</translation>
    </message>
</context>
<context>
    <name>karmo::TfPacienti</name>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="35"/>
        <source>Seznam majitelů a jejich pacientů</source>
        <translation>List of owners and their patients</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="58"/>
        <source>Prijmeni</source>
        <translation>Surname</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="59"/>
        <source>Jmeno</source>
        <translation>First name</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="60"/>
        <source>Titul</source>
        <translation>Title</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="61"/>
        <source>Druh</source>
        <translation>Species</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="62"/>
        <source>Rasa</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="63"/>
        <source>Jmeno_1</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="64"/>
        <source>Dt_nar</source>
        <translation>Date of birth</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="65"/>
        <source>Pohlavi</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="68"/>
        <source>Tetovani</source>
        <translation>Tattoo</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="121"/>
        <source>přenese záznam</source>
        <translation>takes the record over</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="122"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../clients/patient_picker_list.cpp" line="123"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>karmo::TfPlatba</name>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="190"/>
        <source>Platba</source>
        <translation>Payment</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="191"/>
        <source>k platbě</source>
        <translation>to pay</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="192"/>
        <source>placeno</source>
        <translation>paid</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="193"/>
        <source>zbývá:</source>
        <translation>balance:</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="194"/>
        <source>vrátit</source>
        <translation>change</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="195"/>
        <source>kurs:</source>
        <translation>rate:</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="196"/>
        <source>Kč/měna</source>
        <translation>CZK/currency</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="198"/>
        <source>platba ve dvou měnách</source>
        <translation>payment in two currencies</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="200"/>
        <source>Dvě měny</source>
        <translation>Two currencies</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_payment_calculator_dialog.h" line="201"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.cpp" line="54"/>
        <source>Přepočet měny</source>
        <translation>Currency conversion</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_calculator_dialog.cpp" line="54"/>
        <source>Zadejte kurs přepočtu druhé měny</source>
        <translation>Enter the exchange rate of the second currency</translation>
    </message>
</context>
<context>
    <name>karmo::TfPlemena</name>
    <message>
        <location filename="../clients/breeds_form.cpp" line="18"/>
        <source>Číselník plemen</source>
        <translation>Breeds</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.cpp" line="26"/>
        <source>Druh zvířete</source>
        <translation>Animal species</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.cpp" line="27"/>
        <source>Plemeno</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.cpp" line="28"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.cpp" line="61"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
</context>
<context>
    <name>karmo::TfPlemeno</name>
    <message>
        <location filename="../clients/breeds_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="124"/>
        <source>Definice plemena</source>
        <translation>Breed definition</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="125"/>
        <source>Druh zvířete</source>
        <translation>Animal species</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="126"/>
        <source>Plemeno</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="59"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="127"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="87"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="129"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="90"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="131"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="133"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.ui" line="103"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_breeds_form.h" line="135"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.cpp" line="116"/>
        <source>Zadejte druh zvířete!</source>
        <translation>Enter the animal species!</translation>
    </message>
    <message>
        <location filename="../clients/breeds_form.cpp" line="120"/>
        <source>Zadejte název plemena zvířete!</source>
        <translation>Enter the name of the animal breed!</translation>
    </message>
</context>
<context>
    <name>karmo::TfPocet1</name>
    <message>
        <location filename="../core/dialogs/count_price_vat_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_price_vat_dialog.h" line="115"/>
        <source>Zadejte hodnoty</source>
        <translation>Enter the values</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_price_vat_dialog.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_price_vat_dialog.h" line="118"/>
        <source>DPH</source>
        <translation>VAT</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_price_vat_dialog.ui" line="59"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_price_vat_dialog.h" line="119"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_price_vat_dialog.ui" line="72"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_price_vat_dialog.h" line="120"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_price_vat_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_price_vat_dialog.h" line="116"/>
        <source>počet</source>
        <translation>quantity</translation>
    </message>
    <message>
        <location filename="../core/dialogs/count_price_vat_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/core/dialogs/ui_count_price_vat_dialog.h" line="117"/>
        <source>cena/jedn</source>
        <translation>price/unit</translation>
    </message>
</context>
<context>
    <name>karmo::TfPopisChovu</name>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="147"/>
        <source>Popis chovu</source>
        <translation>Herd description</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="148"/>
        <source>jen zvířata ve stavu</source>
        <translation>only animals in the herd</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="53"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="150"/>
        <source>&amp;N</source>
        <translation>&amp;N</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="152"/>
        <source>nový záznam zvířete chovu</source>
        <translation>new herd animal record</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="66"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="154"/>
        <source>&amp;O</source>
        <translation>&amp;E</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="69"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="156"/>
        <source>oprava záznamu zvířete chovu</source>
        <translation>edit herd animal record</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="79"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="158"/>
        <source>&amp;X</source>
        <translation>&amp;X</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="82"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="160"/>
        <source>smazat zvíře z popisu chovu</source>
        <translation>delete the animal from the herd description</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="92"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="162"/>
        <source>&amp;V</source>
        <translation>&amp;R</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="95"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="164"/>
        <source>smazat zvířata mimo stav</source>
        <translation>delete animals no longer in the herd</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="105"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="166"/>
        <source>&amp;Seznam</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="108"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="168"/>
        <source>export seznamu zvířat pro tisk</source>
        <translation>exports the animal list for printing</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="170"/>
        <source>Vyber</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="128"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="172"/>
        <source>zaúčtuje úkon</source>
        <translation>bills the procedure</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="138"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="174"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_list.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_list.h" line="175"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="145"/>
        <source>č.zvířete</source>
        <translation>Animal no.</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="146"/>
        <source>identifikátor</source>
        <translation>identifier</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="147"/>
        <source>zvíře</source>
        <translation>animal</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="148"/>
        <source>narozeno</source>
        <translation>born</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="149"/>
        <source>pohlaví</source>
        <translation>sex</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="150"/>
        <source>březost</source>
        <translation>pregnancy</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="151"/>
        <source>vyřazeno</source>
        <translation>removed</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="152"/>
        <source>poznámka</source>
        <translation>note</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="212"/>
        <source> Počet záznamů: </source>
        <translation> Record count: </translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="255"/>
        <source>Chcete záznam opravdu smazat?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form.cpp" line="265"/>
        <source>Chcete smazat zvířata mimo stav z databáze?</source>
        <translation>Do you want to delete animals no longer in the herd from the database?</translation>
    </message>
</context>
<context>
    <name>karmo::TfPriplatky</name>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="140"/>
        <source>Příplatky</source>
        <translation>Surcharges</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="141"/>
        <source>Účtovat</source>
        <translation>Charge</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="10"/>
        <location filename="../items/surcharges_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="143"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="150"/>
        <source>způsob účtování příplatků</source>
        <translation>surcharge billing method</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="145"/>
        <source>neúčtovat</source>
        <translation>do not charge</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="146"/>
        <source>volitelně</source>
        <translation>optional</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="147"/>
        <source>povinně</source>
        <translation>mandatory</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="148"/>
        <source>Kam</source>
        <translation>Where</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="152"/>
        <source>do PZT</source>
        <translation>to PZT</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="153"/>
        <source>do úkonů</source>
        <translation>to procedures</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="154"/>
        <source>Povinné zákl.vyšetření:</source>
        <translation>Mandatory basic exam:</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="156"/>
        <source>Výše povinně účtovaného zákl.vyšetření</source>
        <translation>Amount of the mandatory basic examination charge</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="158"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="160"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="162"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_surcharges_dialog.h" line="164"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="19"/>
        <source>DOBA</source>
        <translation>TIME</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="19"/>
        <source>NÁZEV</source>
        <translation>NAME</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="20"/>
        <source>PO</source>
        <translation>MON</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="20"/>
        <source>ÚT</source>
        <translation>TUE</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="21"/>
        <source>ST</source>
        <translation>WED</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="21"/>
        <source>ČT</source>
        <translation>THU</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="22"/>
        <source>PÁ</source>
        <translation>FRI</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="22"/>
        <source>SO</source>
        <translation>SAT</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="23"/>
        <source>NE</source>
        <translation>SUN</translation>
    </message>
    <message>
        <location filename="../items/surcharges_dialog.cpp" line="23"/>
        <source>SVÁTEK</source>
        <translation>HOLIDAY</translation>
    </message>
    <message>
        <location filename="../items/surcharges.cpp" line="47"/>
        <source>pohotovostní příplatek</source>
        <translation>emergency surcharge</translation>
    </message>
</context>
<context>
    <name>karmo::TfProdejkaDPH</name>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1190"/>
        <source>Prodejka</source>
        <translation>Sales slip</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1191"/>
        <source>Plátce</source>
        <translation>Payer</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1192"/>
        <source>Číslo dokladu</source>
        <translation>Document number</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1193"/>
        <source>Položka</source>
        <translation>Item</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1194"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1195"/>
        <source>Cena/ks</source>
        <translation>Price/pc</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1196"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1197"/>
        <source>Cena/ks s DPH</source>
        <translation>Price/pc incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1198"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="41"/>
        <location filename="../sales/sales_slip_window.ui" line="48"/>
        <location filename="../sales/sales_slip_window.ui" line="55"/>
        <location filename="../sales/sales_slip_window.ui" line="62"/>
        <location filename="../sales/sales_slip_window.ui" line="69"/>
        <location filename="../sales/sales_slip_window.ui" line="76"/>
        <location filename="../sales/sales_slip_window.ui" line="83"/>
        <location filename="../sales/sales_slip_window.ui" line="90"/>
        <location filename="../sales/sales_slip_window.ui" line="97"/>
        <location filename="../sales/sales_slip_window.ui" line="104"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1200"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1203"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1206"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1209"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1212"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1215"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1218"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1221"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1224"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1227"/>
        <source>Alt+S -&gt; položka ze skladu, Alt+C -&gt; položka z číselníku</source>
        <translation>Alt+S -&gt; item from stock, Alt+C -&gt; item from the code list</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="113"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1229"/>
        <source>Forma úhrady</source>
        <translation>Payment form</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="114"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1230"/>
        <source>hotově</source>
        <translation>cash</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="114"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1231"/>
        <source>kartou</source>
        <translation>card</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="115"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1233"/>
        <source>Přirážka %</source>
        <translation>Surcharge %</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="117"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1234"/>
        <source>kartou:</source>
        <translation>card:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="119"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1235"/>
        <source>Datum vystavení</source>
        <translation>Date of issue</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="122"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1236"/>
        <source>Datum splatnosti</source>
        <translation>Due date</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1237"/>
        <source>Dat.uskut.zdan.plnění</source>
        <translation>Date of taxable supply</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="128"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1238"/>
        <source>Čas vystavení</source>
        <translation>Time of issue</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="132"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1240"/>
        <source>sazba daně</source>
        <translation>tax rate</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="132"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1242"/>
        <source>základ</source>
        <translation>base</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="132"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1244"/>
        <source>výše DPH</source>
        <translation>VAT amount</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="132"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1246"/>
        <source>včetně DPH</source>
        <translation>incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="134"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1247"/>
        <source>k úhradě</source>
        <translation>to pay</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="136"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1248"/>
        <source>hal.vyrovnání</source>
        <translation>rounding</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="138"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1250"/>
        <source>přepočítá Kč na Euro</source>
        <translation>converts CZK to euros</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="138"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1252"/>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="140"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1254"/>
        <source>nastavení aktuálního kursu</source>
        <translation>sets the current exchange rate</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="144"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1256"/>
        <source>  Alt+S = sklad</source>
        <translation>  Alt+S = stock</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="145"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1257"/>
        <source>  Alt+C = číselník</source>
        <translation>  Alt+C = code list</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="147"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1258"/>
        <source>&amp;Zaúčtovat</source>
        <translation>&amp;Post</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1259"/>
        <source>Náhled</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="149"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1260"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="150"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1261"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.ui" line="151"/>
        <location filename="../build/karmo_lib_autogen/include/sales/ui_sales_slip_window.h" line="1262"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="138"/>
        <source>Prodejka:  </source>
        <translation>Sales slip:  </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="146"/>
        <source>IČ: </source>
        <translation>Company ID: </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="147"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="148"/>
        <source>Tel:</source>
        <translation>Tel:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="149"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="327"/>
        <source>Přepočet měny</source>
        <translation>Currency conversion</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="327"/>
        <source>Zadejte kurs přepočtu Eura</source>
        <translation>Enter the euro exchange rate</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="418"/>
        <location filename="../sales/sales_slip_window.cpp" line="435"/>
        <source>Tisk se nezdařil.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="421"/>
        <source>Prodejka byla uložena do souboru </source>
        <translation>The sales slip was saved to the file </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_window.cpp" line="448"/>
        <source>Zaúčtovat prodejku?</source>
        <translation>Post the sales slip?</translation>
    </message>
</context>
<context>
    <name>karmo::TfRegistr</name>
    <message>
        <location filename="../clients/owner_register_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="201"/>
        <source>Registr pacientů</source>
        <translation>Patient register</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="202"/>
        <source>Druh</source>
        <translation>Species</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="24"/>
        <location filename="../clients/owner_register_form.cpp" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="203"/>
        <source>Plemeno</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="32"/>
        <location filename="../clients/owner_register_form.cpp" line="47"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="204"/>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="40"/>
        <location filename="../clients/owner_register_form.cpp" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="205"/>
        <source>Reg.číslo(ID)</source>
        <translation>Reg. no. (ID)</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="206"/>
        <source>Filtr</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="49"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="208"/>
        <source>najde zadané zvíře</source>
        <translation>finds the specified animal</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="55"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="210"/>
        <source>Seznam</source>
        <translation>List</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="212"/>
        <source>zobrazí seznam všech zvířat</source>
        <translation>shows a list of all animals</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="73"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="214"/>
        <source>Současný majitel</source>
        <translation>Current owner</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="81"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="215"/>
        <source>Nový majitel</source>
        <translation>New owner</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="82"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="217"/>
        <source>vrátí nového majitele k vybranému zvířeti</source>
        <translation>selects the new owner for the selected animal</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="219"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="111"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="220"/>
        <source>Provést změnu</source>
        <translation>Change</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="112"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="222"/>
        <source>provede změnu majitele</source>
        <translation>changes the owner</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="118"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="224"/>
        <source>Provést kompletní změnu</source>
        <translation>Complete change</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="119"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="226"/>
        <source>provede kompletní změnu majitele</source>
        <translation>makes a complete change of owner</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_register_form.h" line="228"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="45"/>
        <source>Druh </source>
        <translation>Species </translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="49"/>
        <source>Datum nar.</source>
        <translation>Birth date</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="50"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="51"/>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="52"/>
        <source>Lysetka</source>
        <translation>Rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="53"/>
        <source>Tetování</source>
        <translation>Tattoo</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="54"/>
        <source>Barva </source>
        <translation>Colour </translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="96"/>
        <source>Vyplňte pole pro hledání.</source>
        <translation>Fill in the search field.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="127"/>
        <source>Máte účetně uzavřeny všechny návštěvy pacienta?</source>
        <translation>Are all of the patient&apos;s visits closed in the accounts?</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="128"/>
        <location filename="../clients/owner_register_form.cpp" line="133"/>
        <source>Podrobnosti najdete v nápovědě.</source>
        <translation>See Help for details.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="132"/>
        <source>Na pacienta nesmí být vystaveny žádné účetní doklady.</source>
        <translation>No accounting documents may have been issued for the patient.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="134"/>
        <source>Je tomu tak?</source>
        <translation>Is that so?</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="144"/>
        <source>Vyberte nového majitele!</source>
        <translation>Select the new owner!</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="159"/>
        <source>Pacient má nevyúčtované návštěvy.</source>
        <translation>The patient has unbilled visits.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="160"/>
        <source>Změnu nelze provést dokud nezaúčtujete</source>
        <translation>The change cannot be made until you bill</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="162"/>
        <source>nebo nesmažete všechny návštěvy bez dokladu.</source>
        <translation>or delete all visits without a document.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="167"/>
        <source>Na pacienta jsou vystaveny účetní doklady.</source>
        <translation>Accounting documents have been issued for the patient.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="168"/>
        <source>Změnu lze provést pouze pokud nejsou vystaveny žádné účetní doklady.</source>
        <translation>The change can only be made if no accounting documents have been issued.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="171"/>
        <source>Nemáte oprávnění měnit majitele.</source>
        <translation>You are not authorised to change owners.</translation>
    </message>
    <message>
        <location filename="../clients/owner_register_form.cpp" line="186"/>
        <source>Změna majitele byla provedena.</source>
        <translation>The owner has been changed.</translation>
    </message>
</context>
<context>
    <name>karmo::TfRegistrace</name>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="326"/>
        <source>Registrační údaje</source>
        <translation>Registration data</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="344"/>
        <source>Registrace</source>
        <translation>Registration</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="327"/>
        <source>IČ:</source>
        <translation>Company ID:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="328"/>
        <source>Firma:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="329"/>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="94"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="332"/>
        <source>DIČ:</source>
        <translation>VAT ID:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="108"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="333"/>
        <source>Tel.+mob.:</source>
        <translation>Tel.+mob.:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="122"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="334"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="136"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="335"/>
        <source>Ord.doba:</source>
        <translation>Surgery hours:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="150"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="336"/>
        <source>Č.účtu:</source>
        <translation>Account no.:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="164"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="337"/>
        <source>Reg.č. KVL ČR:</source>
        <translation>KVL ČR reg. no.:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="178"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="338"/>
        <source>Pozn.:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="192"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="339"/>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="206"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="340"/>
        <source>WWW:</source>
        <translation>WWW:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="220"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="341"/>
        <source>BIC:</source>
        <translation>BIC:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="234"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="342"/>
        <source>IBAN:</source>
        <translation>IBAN:</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="248"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="343"/>
        <source>Plátce DPH</source>
        <translation>VAT payer</translation>
    </message>
    <message>
        <source>Sazby DPH plátce</source>
        <translation type="vanished">VAT rates of the payer</translation>
    </message>
    <message>
        <source>Sazba DPH léků (%):</source>
        <translation type="vanished">VAT rate for drugs (%):</translation>
    </message>
    <message>
        <source>Sazba DPH úkonů (%):</source>
        <translation type="vanished">VAT rate for procedures (%):</translation>
    </message>
    <message>
        <source>Sazba DPH PZT (%):</source>
        <translation type="vanished">VAT rate for materials (PZT) (%):</translation>
    </message>
    <message>
        <source>Snížená sazba DPH (%):</source>
        <translation type="vanished">Reduced VAT rate (%):</translation>
    </message>
    <message>
        <source>Základní sazba DPH (%):</source>
        <translation type="vanished">Standard VAT rate (%):</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="258"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="345"/>
        <source>Uživatelé</source>
        <translation>Users</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="269"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="346"/>
        <source>Heslo</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="276"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="347"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="290"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="348"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.ui" line="300"/>
        <location filename="../build/karmo_lib_autogen/include/core/settings/ui_registration_dialog.h" line="349"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.cpp" line="81"/>
        <source>V následujícím nastavte sazby DPH a záznam změny do historie sazby DPH a uložte je!</source>
        <translation>Next, set the VAT rates and a change record in the VAT rate history, and save them!</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.cpp" line="82"/>
        <source>V následujícím vynulujte sazby DPH, přidejte záznam změny do historie sazby DPH a uložte je!</source>
        <translation>Next, set the VAT rates to zero, add a change record to the VAT rate history, and save them!</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.cpp" line="95"/>
        <source>Změnil jste nastavení způsobu účtování (plátce/neplátce DPH).</source>
        <translation>You have changed the accounting method (VAT payer/non-payer).</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.cpp" line="96"/>
        <source>To mění chování programu při účetních operacích.</source>
        <translation>This changes the behaviour of the program in accounting operations.</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.cpp" line="97"/>
        <source>Jste si vědom následků a chcete pokračovat?</source>
        <translation>Are you aware of the consequences and do you want to continue?</translation>
    </message>
    <message>
        <location filename="../core/settings/registration_dialog.cpp" line="108"/>
        <source>Zkontrolujte popř. přeceňte všechny skladové karty, číselník úkonů a PZT!</source>
        <translation>Check and, if necessary, reprice all stock cards, the procedure code list and materials (PZT)!</translation>
    </message>
</context>
<context>
    <name>karmo::TfSazbaDPH</name>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="152"/>
        <source>Sazby DPH</source>
        <translation>VAT rates</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="153"/>
        <source>účetní rok</source>
        <translation>accounting year</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="154"/>
        <source>změna od měsíce</source>
        <translation>change from month</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="155"/>
        <source>(1-12)</source>
        <translation>(1-12)</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="156"/>
        <source>plátce DPH</source>
        <translation>VAT payer</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="157"/>
        <source>základní sazba</source>
        <translation>standard rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="158"/>
        <source>snížená sazba</source>
        <translation>reduced rate</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="160"/>
        <source>uloží záznam a zavře okno</source>
        <translation>saves the record and closes the window</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="162"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="164"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../invoicing/vat_rate_dialog.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_vat_rate_dialog.h" line="166"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::TfSeznam</name>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="221"/>
        <location filename="../clients/owner_animal_list.cpp" line="370"/>
        <source>Seznam majitelů a jejich pacientů</source>
        <translation>List of owners and their patients</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="243"/>
        <source>Příjmení</source>
        <translation>Surname</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="244"/>
        <source>Jméno</source>
        <translation>First name</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="245"/>
        <source>Ulice </source>
        <translation>Street </translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="246"/>
        <location filename="../clients/owner_animal_list.cpp" line="302"/>
        <source>č.p.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="247"/>
        <source>Obec</source>
        <translation>Town</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="248"/>
        <source>Druh</source>
        <translation>Species</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="249"/>
        <source>Plemeno</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="250"/>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="251"/>
        <source>Jméno pacienta</source>
        <translation>Patient name</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="252"/>
        <location filename="../clients/owner_animal_list.cpp" line="364"/>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="253"/>
        <source>datum nar.</source>
        <translation>birth date</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="254"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="255"/>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="256"/>
        <source>Mobil</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="257"/>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="276"/>
        <location filename="../clients/owner_animal_list.cpp" line="329"/>
        <source>, tel: </source>
        <translation>, tel: </translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="278"/>
        <location filename="../clients/owner_animal_list.cpp" line="331"/>
        <source>, mobil: </source>
        <translation>, mobile: </translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="280"/>
        <location filename="../clients/owner_animal_list.cpp" line="289"/>
        <source>, nar.:</source>
        <translation>, b.:</translation>
    </message>
    <message>
        <source>Filtrovaný seznam z kartotéky</source>
        <translation type="vanished">Filtered list from the card index</translation>
    </message>
    <message>
        <source>č.</source>
        <translation type="vanished">no.</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="299"/>
        <location filename="../clients/owner_animal_list.cpp" line="348"/>
        <source>příjmení</source>
        <translation>surname</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="300"/>
        <location filename="../clients/owner_animal_list.cpp" line="349"/>
        <location filename="../clients/owner_animal_list.cpp" line="360"/>
        <source>jméno</source>
        <translation>first name</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="301"/>
        <source>ulice</source>
        <translation>street</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="303"/>
        <location filename="../clients/owner_animal_list.cpp" line="354"/>
        <source>obec</source>
        <translation>town</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="305"/>
        <source>tel:</source>
        <translation>tel:</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="307"/>
        <source>zvíře:</source>
        <translation>animal:</translation>
    </message>
    <message>
        <source>Celkem nalezeno záznamů:</source>
        <translation type="vanished">Records found in total:</translation>
    </message>
    <message>
        <source>Sestaveno:</source>
        <translation type="vanished">Compiled:</translation>
    </message>
    <message>
        <source>Strana:</source>
        <translation type="vanished">Page:</translation>
    </message>
    <message>
        <source>F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y</source>
        <translation type="vanished">F I L T E R E D  L I S T  F R O M  T H E  C A R D  I N D E X</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="314"/>
        <source>druh            plemeno              jmeno           pohlaví    narozen    barva</source>
        <translation>species         breed                name            sex        born       colour</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="327"/>
        <source> majitel: </source>
        <translation> owner: </translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="333"/>
        <source>, mail: </source>
        <translation>, mail: </translation>
    </message>
    <message>
        <source>Seznam byl uložen do souboru </source>
        <translation type="vanished">The list has been saved to the file </translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="350"/>
        <source>ulice,č.p</source>
        <translation>street, no.</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="355"/>
        <source>telefon</source>
        <translation>phone</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="356"/>
        <source>mobil</source>
        <translation>mobile</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="357"/>
        <source>druh</source>
        <translation>species</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="358"/>
        <source>email</source>
        <translation>email</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="359"/>
        <source>plemeno</source>
        <translation>breed</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="361"/>
        <source>narozeno</source>
        <translation>born</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="363"/>
        <source>pohlaví</source>
        <translation>sex</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="365"/>
        <source>barva</source>
        <translation>colour</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="367"/>
        <source>exitus</source>
        <translation>exitus</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="368"/>
        <source>prodáno</source>
        <translation>sold</translation>
    </message>
    <message>
        <source>zavře okno</source>
        <translation type="vanished">closes the window</translation>
    </message>
    <message>
        <source>Filtr</source>
        <translation type="vanished">Filter</translation>
    </message>
    <message>
        <source>zobrazí okno pro zadání kritéria výběru záznamů</source>
        <translation type="vanished">shows the window for entering the record selection criteria</translation>
    </message>
    <message>
        <source>Nulovat filtr</source>
        <translation type="vanished">Reset filter</translation>
    </message>
    <message>
        <source>vynuluje podmínky a zobrazí celý seznam</source>
        <translation type="vanished">resets the conditions and shows the whole list</translation>
    </message>
    <message>
        <source>jen živé</source>
        <translation type="vanished">living only</translation>
    </message>
    <message>
        <source>Tisk</source>
        <translation type="vanished">Print</translation>
    </message>
    <message>
        <source>tisk seznamu</source>
        <translation type="vanished">prints the list</translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="vanished">Export</translation>
    </message>
    <message>
        <source>export seznamu do textového souboru</source>
        <translation type="vanished">exports the list to a text file</translation>
    </message>
    <message>
        <source>Export XLS</source>
        <translation type="vanished">Export XLS</translation>
    </message>
    <message>
        <source>export seznamu do XLS souboru</source>
        <translation type="vanished">exports the list to an XLS file</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="504"/>
        <source>Vizitka</source>
        <translation>Business card</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="505"/>
        <source>export vizitky do textového souboru pro tisk</source>
        <translation>exports the business card to a text file for printing</translation>
    </message>
    <message>
        <source>nápověda</source>
        <translation type="vanished">help</translation>
    </message>
    <message>
        <location filename="../clients/owner_animal_list.cpp" line="508"/>
        <source>Najít majitele v kartotéce</source>
        <translation>Find owner in the card index</translation>
    </message>
    <message>
        <source>parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce</source>
        <translation type="vanished">set the sorting and search parameter by clicking the header of the required column</translation>
    </message>
</context>
<context>
    <name>karmo::TfSeznam1</name>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="58"/>
        <location filename="../clients/patient_owner_list.cpp" line="177"/>
        <location filename="../clients/patient_owner_list.cpp" line="189"/>
        <source>, tel: </source>
        <translation>, phone: </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="60"/>
        <source>, mail: </source>
        <translation>, email: </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="76"/>
        <location filename="../clients/patient_owner_list.cpp" line="258"/>
        <source>Seznam pacientů a jejich majitelů</source>
        <translation>List of patients and their owners</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="93"/>
        <source>Druh </source>
        <translation>Species </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="94"/>
        <source>Plemeno</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="95"/>
        <source>Jméno pacienta</source>
        <translation>Patient name</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="96"/>
        <source>Reg.číslo(ID)</source>
        <translation>Reg. no. (ID)</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="97"/>
        <location filename="../clients/patient_owner_list.cpp" line="201"/>
        <location filename="../clients/patient_owner_list.cpp" line="240"/>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="98"/>
        <source>Lyssetka</source>
        <translation>Rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="99"/>
        <source>Tetování</source>
        <translation>Tattoo</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="100"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="101"/>
        <source>Narozen</source>
        <translation>Born</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="102"/>
        <source>Barva </source>
        <translation>Colour </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="103"/>
        <source>Životní/Ušní číslo</source>
        <translation>Life/Ear number</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="104"/>
        <source>Příjmení</source>
        <translation>Surname</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="105"/>
        <source>Jméno</source>
        <translation>First name</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="106"/>
        <source>Ulice </source>
        <translation>Street </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="107"/>
        <source>č.p.</source>
        <translation>No.</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="108"/>
        <source>Obec </source>
        <translation>Town </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="109"/>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="110"/>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="179"/>
        <source>, nar.</source>
        <translation>, born</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="198"/>
        <location filename="../clients/patient_owner_list.cpp" line="236"/>
        <source>druh</source>
        <translation>species</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="199"/>
        <location filename="../clients/patient_owner_list.cpp" line="237"/>
        <source>plemeno</source>
        <translation>breed</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="200"/>
        <location filename="../clients/patient_owner_list.cpp" line="238"/>
        <location filename="../clients/patient_owner_list.cpp" line="249"/>
        <source>jméno</source>
        <translation>name</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="202"/>
        <source>LYSS</source>
        <translation>RTAG</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="203"/>
        <location filename="../clients/patient_owner_list.cpp" line="243"/>
        <source>pohlaví</source>
        <translation>sex</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="204"/>
        <source>narozen</source>
        <translation>born</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="206"/>
        <location filename="../clients/patient_owner_list.cpp" line="246"/>
        <source>barva</source>
        <translation>colour</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="208"/>
        <source>majitel:</source>
        <translation>owner:</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="215"/>
        <source>druh            plemeno              jmeno           pohlaví    narozen    barva</source>
        <translation>species         breed                name            sex        born       colour</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="224"/>
        <source> majitel: </source>
        <translation> owner: </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="239"/>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="241"/>
        <source>lyssetka</source>
        <translation>rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="242"/>
        <source>tetování</source>
        <translation>tattoo</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="244"/>
        <source>narozeno</source>
        <translation>born</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="247"/>
        <source>životní/ušní číslo</source>
        <translation>life/ear number</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="248"/>
        <source>příjmení</source>
        <translation>surname</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="250"/>
        <source>ulice,č.p</source>
        <translation>street, no.</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="254"/>
        <source>obec</source>
        <translation>town</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="255"/>
        <source>telefon</source>
        <translation>phone</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="256"/>
        <source>email</source>
        <translation>email</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="270"/>
        <source>F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y</source>
        <translation>F I L T E R E D  L I S T  F R O M  T H E  C A R D  I N D E X</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="271"/>
        <source>důležité upozornění            pacient/majitel</source>
        <translation>important warning              patient/owner</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="277"/>
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="278"/>
        <source>   majitel: </source>
        <translation>   owner: </translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="291"/>
        <source>Důležitá upozor.</source>
        <translation>Important warn.</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="291"/>
        <source>seznam pacientů s důležitým upozorněním</source>
        <translation>list of patients with an important warning</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="294"/>
        <source>Najít zvíře v kartotéce</source>
        <translation>Find animal in card index</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="297"/>
        <source>Zobrazit lék. dokumentaci</source>
        <translation>Show medical records</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="345"/>
        <source>Pacient v kartotéce nenalezen.</source>
        <translation>Patient not found in the card index.</translation>
    </message>
    <message>
        <location filename="../clients/patient_owner_list.cpp" line="362"/>
        <source>Vybraný pacient ještě nemá žádnou dokumentaci.</source>
        <translation>The selected patient has no records yet.</translation>
    </message>
</context>
<context>
    <name>karmo::TfSklKarta</name>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="435"/>
        <source>Skladová karta</source>
        <translation>Stock card</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="436"/>
        <source>karta č.:</source>
        <translation>card no.:</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="437"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="438"/>
        <source>Balení/jednotka (do dokumentace)</source>
        <translation>Pack/unit (for records)</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="439"/>
        <source>Skupina</source>
        <translation>Group</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="440"/>
        <source>Druh</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="441"/>
        <source>Dodavatel</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="442"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="443"/>
        <source>EAN</source>
        <translation>EAN</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="444"/>
        <source>Kód dodavatele</source>
        <translation>Supplier code</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="445"/>
        <source>Šarže</source>
        <translation>Batch</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="446"/>
        <source>Dávkování</source>
        <translation>Dosage</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="447"/>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="448"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="450"/>
        <source>seznam finančních kategorií</source>
        <translation>list of financial categories</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="452"/>
        <source>Obsahuje návyk.látku dle zák.č.106/2011 Sb.</source>
        <translation>Contains a habit-forming substance under Act No. 106/2011 Coll.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="453"/>
        <source>Povolit vždy záporný odpis</source>
        <translation>Always allow negative write-off</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="454"/>
        <source>Stav zásoby</source>
        <translation>Stock level</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="455"/>
        <source>Nákupní cena</source>
        <translation>Purchase price</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="456"/>
        <source>Rabat %</source>
        <translation>Discount %</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="457"/>
        <source>Prodejní cena</source>
        <translation>Sale price</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="458"/>
        <source>fixní</source>
        <translation>fixed</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="459"/>
        <source>Sazba DPH %</source>
        <translation>VAT rate %</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="460"/>
        <source>Cena s DPH</source>
        <translation>Price incl. VAT</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="461"/>
        <source>Min.zásoba jedn.</source>
        <translation>Min. stock units</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="462"/>
        <source>Ochranná lhůta</source>
        <translation>Withdrawal period</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="463"/>
        <source>Poč.objedn.bal.</source>
        <translation>Packs to order</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="464"/>
        <source>Jednotek v balení</source>
        <translation>Units per pack</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="465"/>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="467"/>
        <source>přepočítá cenu za jednotku (nová cena=cena/jednotek v balení)</source>
        <translation>recalculates the price per unit (new price = price/units per pack)</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="469"/>
        <source>z číselníku léků</source>
        <translation>from the drug code list</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="470"/>
        <source>Odpis</source>
        <translation>Write-off</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="471"/>
        <source>Externí převod</source>
        <translation>External transfer</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="473"/>
        <source>převod z/na externí sklad vedený mimo tuto databázi</source>
        <translation>transfer from/to an external store kept outside this database</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="475"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_card_editor_dialog.h" line="476"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="24"/>
        <source>neregistrovaný</source>
        <translation>unregistered</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="29"/>
        <source>antibiotika k med. KS</source>
        <translation>antibiotics for med. feed</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="30"/>
        <source>antiparasitika kmed KS</source>
        <translation>antiparasitics for med. feed</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="31"/>
        <source>antibiotika</source>
        <translation>antibiotics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="32"/>
        <source>antiparasitika</source>
        <translation>antiparasitics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="33"/>
        <source>antimykotika</source>
        <translation>antimycotics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="34"/>
        <source>chemoterapeutika</source>
        <translation>chemotherapeutics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="35"/>
        <source>biopreparáty</source>
        <translation>biologicals</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="36"/>
        <source>antiflogistika,antihistaminika</source>
        <translation>anti-inflammatories,antihistamines</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="37"/>
        <source>hormony</source>
        <translation>hormones</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="38"/>
        <source>anestetika,hyp.,sed.,antiepileptika</source>
        <translation>anaesthetics,hyp.,sed.,antiepileptics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="39"/>
        <source>antiemetika,antivertigin,antiulcerosa</source>
        <translation>antiemetics,antivertigo,antiulcer agents</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="40"/>
        <source>kardiaka,antihyperten,antiarytmika</source>
        <translation>cardiacs,antihypertens.,antiarrhythmics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="41"/>
        <source>vitaminy</source>
        <translation>vitamins</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="42"/>
        <source>dermatologika</source>
        <translation>dermatologicals</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="43"/>
        <source>oftalmologika</source>
        <translation>ophthalmologicals</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="44"/>
        <source>cytostatika,imunosupresiva</source>
        <translation>cytostatics,immunosuppressants</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="45"/>
        <source>diagnostika</source>
        <translation>diagnostics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="46"/>
        <source>desinficiencia,antiseptika</source>
        <translation>disinfectants,antiseptics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="47"/>
        <source>ostatní</source>
        <translation>other</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="48"/>
        <source>diety</source>
        <translation>diets</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="49"/>
        <source>krmiva</source>
        <translation>feeds</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="50"/>
        <source>zdravotnický materiál</source>
        <translation>medical supplies</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="51"/>
        <source>probiotika</source>
        <translation>probiotics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="52"/>
        <source>minerály</source>
        <translation>minerals</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="53"/>
        <source>analgetika</source>
        <translation>analgesics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="54"/>
        <source>spasmolytika</source>
        <translation>spasmolytics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="55"/>
        <source>psychofarmaka</source>
        <translation>psychotropics</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="100"/>
        <source>nezařazeno</source>
        <translation>unclassified</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="240"/>
        <source>Změnili jste kategorizaci skladové položky.</source>
        <translation>You have changed the categorisation of the stock item.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="241"/>
        <source>Chcete změnu aplikovat na již zaúčtované položky?</source>
        <translation>Do you want to apply the change to items already billed?</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="251"/>
        <source>Kolik odepsat?</source>
        <translation>How many to write off?</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="255"/>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="281"/>
        <source>Nelze odepsat více jednotek, než je na skladové kartě.</source>
        <translation>You cannot write off more units than there are on the stock card.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="258"/>
        <source>Důvod odpisu</source>
        <translation>Write-off reason</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="258"/>
        <source>Vyberte/zadejte důvod odpisu</source>
        <translation>Select/enter the write-off reason</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="270"/>
        <source>Bylo odepsáno </source>
        <translation>Written off </translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="270"/>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="291"/>
        <source> jednotek.</source>
        <translation> units.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="277"/>
        <source>Kolik jednotek převést na kartu(+) / odepsat z karty(-)?</source>
        <translation>How many units to transfer to the card(+) / write off from the card(-)?</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="290"/>
        <source>Na kartu / z karty bylo převedeno </source>
        <translation>Transferred to / from the card: </translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="375"/>
        <source>Pozor! Změnili jste název položky.</source>
        <translation>Warning! You have changed the item name.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="376"/>
        <source>V předdefinovaných úkonech jsou na ni reference!</source>
        <translation>It is referenced in predefined procedures!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_card_editor_dialog.cpp" line="377"/>
        <source>Zkontrolujte definice předdefinovaných úkonů.</source>
        <translation>Check the definitions of the predefined procedures.</translation>
    </message>
</context>
<context>
    <name>karmo::TfSklPrijem</name>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="272"/>
        <source>Skladová příjemka</source>
        <translation>Stock receipt</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="273"/>
        <source>Položka</source>
        <translation>Item</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="274"/>
        <source>Stav (jedn.)</source>
        <translation>Level (units)</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="275"/>
        <source>Jednotek v balení</source>
        <translation>Units per pack</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="276"/>
        <source>Dodavatel</source>
        <translation>Dodavatel</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="277"/>
        <source>Balení</source>
        <translation>Pack</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="278"/>
        <source>Počet balení</source>
        <translation>Number of packs</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="279"/>
        <source>Nákupní cena</source>
        <translation>Purchase price</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="280"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="281"/>
        <source>Šarže</source>
        <translation>Batch</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="33"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="282"/>
        <source>Kód dodavatele</source>
        <translation>Supplier code</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="283"/>
        <source>Číslo dodacího listu</source>
        <translation>Delivery note number</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="284"/>
        <source>Datum dodávky</source>
        <translation>Delivery date</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="39"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="285"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="287"/>
        <source>uloží změnu na skladovou kartu</source>
        <translation>saves the change to the stock card</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="289"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.ui" line="47"/>
        <location filename="../build/karmo_lib_autogen/include/stock/deliveries/ui_stock_receipt_dialog.h" line="290"/>
        <source> Storno</source>
        <translation> Cancel</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="26"/>
        <source>Skladová karta mezitím byla smazána.</source>
        <translation>The stock card has been deleted meanwhile.</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="62"/>
        <source>Kč/balení</source>
        <translation>CZK/pack</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="77"/>
        <source>Neni co příjmout!</source>
        <translation>Nothing to receive!</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="93"/>
        <source>Zadal jste nulovou nákupní cenu.</source>
        <translation>You entered a zero purchase price.</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="94"/>
        <source>Prodejní cena bude nulová.</source>
        <translation>The selling price will be zero.</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="94"/>
        <source>Pokračovat?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="98"/>
        <source>Neni zadáno číslo dokladu (dodacího listu).</source>
        <translation>The document (delivery note) number is missing.</translation>
    </message>
    <message>
        <location filename="../stock/deliveries/stock_receipt_dialog.cpp" line="99"/>
        <source>Chcete pokračovat?</source>
        <translation>Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>karmo::TfSklad</name>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="264"/>
        <source>Přehled skladových karet</source>
        <translation>Stock cards overview</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="37"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="265"/>
        <source>Sledovat pohyby</source>
        <translation>Track movements</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="266"/>
        <source>Sledovat stav</source>
        <translation>Track stock level</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="267"/>
        <source>Záporný odpis</source>
        <translation>Negative write-off</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="53"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="268"/>
        <source>Nehlásit stav</source>
        <translation>No stock warnings</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="269"/>
        <source>Sledovat šarže</source>
        <translation>Track batches</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="66"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="270"/>
        <source>Jen stavem</source>
        <translation>In stock only</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="93"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="271"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="95"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="273"/>
        <source>nová karta</source>
        <translation>new card</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="275"/>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="102"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="277"/>
        <source>oprava karty</source>
        <translation>edit card</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="107"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="279"/>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="109"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="281"/>
        <source>nová karta podle aktuální</source>
        <translation>new card based on the current one</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="114"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="283"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="116"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="285"/>
        <source>smaže kartu</source>
        <translation>deletes the card</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="121"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="287"/>
        <source>Příjemka (F3)</source>
        <translation>Receipt note (F3)</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="127"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="288"/>
        <source>EAN (F1)</source>
        <translation>EAN (F1)</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="133"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="289"/>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="135"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="291"/>
        <source>inventura</source>
        <translation>stocktaking</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="141"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="293"/>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="294"/>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="155"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="295"/>
        <source>Op</source>
        <translation>Op</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="157"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="297"/>
        <source>export pohybů skladových karet návykových látek za zvolené období ve formátu XLS</source>
        <translation>exports the movements of stock cards with habit-forming substances for the chosen period as XLS</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="165"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="299"/>
        <source>AISLP</source>
        <translation>AISLP</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="175"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="300"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.ui" line="181"/>
        <location filename="../build/karmo_lib_autogen/include/stock/cards/ui_stock_register_window.h" line="301"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="54"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="55"/>
        <source>Balení</source>
        <translation>Pack</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="56"/>
        <source>Prodejní cena</source>
        <translation>Sale price</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="57"/>
        <source>Prod.cena sDPH</source>
        <translation>Price incl. VAT</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="58"/>
        <source>Skladem</source>
        <translation>In stock</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="59"/>
        <source>Expirace</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="60"/>
        <source>Šarže</source>
        <translation>Batch</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="61"/>
        <source>Dodavatel</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="62"/>
        <source>Ochrana</source>
        <translation>Withdrawal</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="63"/>
        <source>Min.zásoba</source>
        <translation>Min. stock</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="64"/>
        <source>Nákup</source>
        <translation>Purchase</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="65"/>
        <source>Rabat</source>
        <translation>Discount</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="66"/>
        <source>DPH %</source>
        <translation>VAT %</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="67"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="717"/>
        <source>EAN</source>
        <translation>EAN</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="68"/>
        <source>Kateg</source>
        <translation>Cat.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="69"/>
        <source>Návyk.látka</source>
        <translation>Habit-forming</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="105"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="111"/>
        <source>položka</source>
        <translation>item</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="113"/>
        <source>ze stavu</source>
        <translation>previous level</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="114"/>
        <source>změna</source>
        <translation>change</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="115"/>
        <source>cena</source>
        <translation>price</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="117"/>
        <source>pohyb</source>
        <translation>movement</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="119"/>
        <source>provedl</source>
        <translation>done by</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="121"/>
        <source>poznámka</source>
        <translation>note</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="220"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="629"/>
        <source>Bylo změněno globální nastavení programu.</source>
        <translation>A global program setting has been changed.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="221"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="630"/>
        <source>Na ostatních klientech v síti se změna projeví při dalším spuštění Karmou.</source>
        <translation>On the other clients in the network, the change takes effect the next time Karmo is started.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="235"/>
        <source>Příjemka</source>
        <translation>Receipt note</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="238"/>
        <source>Změna sazby DPH</source>
        <translation>Change VAT rate</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="248"/>
        <source>Zobrazit pohyby</source>
        <translation>Show movements</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="251"/>
        <source>Změna skladu</source>
        <translation>Change store</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="260"/>
        <source>Kopírovat</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="261"/>
        <source>Vložit</source>
        <translation>Insert</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="262"/>
        <source>Vyjmout</source>
        <translation>Cut</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="263"/>
        <source>Převod na jiný interní sklad</source>
        <translation>Transfer to another internal store</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="265"/>
        <source>Pohyby na kartě</source>
        <translation>Movements of the card</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="266"/>
        <source>Pohyby na kartách</source>
        <translation>Movements of the cards</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="267"/>
        <source>Sumarizace pohybů skladu</source>
        <translation>Summary of stock movements</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="268"/>
        <source>Inicializace pohybů na kartě</source>
        <translation>Initialise the card&apos;s movements</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="269"/>
        <source>Inicializace pohybů na kartách</source>
        <translation>Initialise the cards&apos; movements</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="288"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="299"/>
        <source>Přehled skladových karet: </source>
        <translation>Stock cards overview: </translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="426"/>
        <source>0 záznamů</source>
        <translation>0 records</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="428"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="429"/>
        <source> Počet záznamů: </source>
        <translation> Record count: </translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="434"/>
        <source>Počet záznamů zjistíte kliknutím</source>
        <translation>Click to find out the number of records</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="680"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="717"/>
        <source>Přečtěte EAN</source>
        <translation>Scan the EAN</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="811"/>
        <source>Kartu nelze vyjmout.</source>
        <translation>The card cannot be cut.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="812"/>
        <source>V předdefinovaných úkonech jsou na ni reference!</source>
        <translation>It is referenced in predefined procedures!</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="837"/>
        <source>Kolik převést</source>
        <translation>How many to transfer</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="840"/>
        <source>Nelze převést více jednotek, než je na skladové kartě.</source>
        <translation>More units than the stock card holds cannot be transferred.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="848"/>
        <source>Převod na sklad</source>
        <translation>Transfer to store</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="848"/>
        <source>Vyberte sklad</source>
        <translation>Choose a store</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="857"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="949"/>
        <source>Skladová karta mezitím byla smazána.</source>
        <translation>The stock card has been deleted meanwhile.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="884"/>
        <source>Smazat do</source>
        <translation>Delete up to</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="925"/>
        <source>Inicializace smaže záznamy o pohybech a nastaví aktuální stav na kartě</source>
        <translation>Initialisation deletes the movement records and sets the card&apos;s current level</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="926"/>
        <source>jako stav k zvolenému datu.</source>
        <translation>as the level on the chosen date.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="927"/>
        <source>Chcete opravdu inicializovat pohyby na vybrané skladové kartě?</source>
        <translation>Do you really want to initialise the movements of the selected stock card?</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="941"/>
        <source>Inicializace skladové karty byla provedena.</source>
        <translation>The stock card has been initialised.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="945"/>
        <source>Pohyby karty s návykovou látkou nelze inicializovat.</source>
        <translation>The movements of a card with a habit-forming substance cannot be initialised.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="946"/>
        <location filename="../stock/cards/stock_register_window.cpp" line="963"/>
        <source>Z pohybů se sestavuje kniha návykových látek.</source>
        <translation>The register book of habit-forming substances is built from the movements.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="961"/>
        <source>Inicializace smaže všechny záznamy o pohybech a nastaví aktuální stavy</source>
        <translation>Initialisation deletes all movement records and sets the current levels</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="962"/>
        <source>na kartách aktuálního skladu jako stav k zvolenému datu.</source>
        <translation>of the cards of the current store as the levels on the chosen date.</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="964"/>
        <source>Chcete opravdu inicializovat pohyby na všech skladových kartách?</source>
        <translation>Do you really want to initialise the movements of all stock cards?</translation>
    </message>
    <message>
        <location filename="../stock/cards/stock_register_window.cpp" line="976"/>
        <source>Inicializace skladových karet byla provedena.</source>
        <translation>The stock cards have been initialised.</translation>
    </message>
</context>
<context>
    <name>karmo::TfSlouceniM</name>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="161"/>
        <source>Sloučení majitelů</source>
        <translation>Merge owners</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="162"/>
        <source>Zachovaný majitel (karta zůstane v databázi)</source>
        <translation>Kept owner (the card stays in the database)</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="23"/>
        <location filename="../clients/owner_merge_dialog.ui" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="163"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="165"/>
        <source>Karta č.:</source>
        <translation>Card no.:</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="164"/>
        <source>Slučovaný majitel (karta bude smazána z databáze)</source>
        <translation>Merged owner (the card will be deleted from the database)</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="51"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="166"/>
        <source>Vyhledat</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="60"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="167"/>
        <source>Tato operace převede všechna zvířata slučovaného majitele k zachovanému majiteli a smaže kartu slučovaného majitele.</source>
        <translation>This operation moves all animals of the merged owner to the kept owner and deletes the merged owner&apos;s card.</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="67"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="168"/>
        <source>Karta zachovaného majitele zůstává beze změny. TATO OPERACE JE NEVRATNÁ!</source>
        <translation>The kept owner&apos;s card remains unchanged. THIS OPERATION CANNOT BE UNDONE!</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="74"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="169"/>
        <source>V síťových verzích programu provádějte tuto operaci pouze, není-li program spuštěn na žádném z ostatních klientů sítě!</source>
        <translation>In network versions of the program, perform this operation only when the program is not running on any other client in the network!</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="83"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="170"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="94"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="171"/>
        <source>Provést sloučení</source>
        <translation>Merge</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_owner_merge_dialog.h" line="172"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.cpp" line="52"/>
        <source>Vyberte nového majitele!</source>
        <translation>Select the new owner!</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.cpp" line="55"/>
        <source>Opravdu chcete převést kartu slučovaného majitele</source>
        <translation>Do you really want to transfer the card of the merged owner</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.cpp" line="56"/>
        <source>a všechny na ni odkazující záznamy na kartu zachovaného majitele?</source>
        <translation>and all records referring to it to the card of the kept owner?</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.cpp" line="57"/>
        <source>Tato změna je nevratná!</source>
        <translation>This change cannot be undone!</translation>
    </message>
    <message>
        <location filename="../clients/owner_merge_dialog.cpp" line="72"/>
        <source>Sloučení vybraných karet majitelů bylo provedeno.</source>
        <translation>The selected owner cards have been merged.</translation>
    </message>
</context>
<context>
    <name>karmo::TfSlouceniP</name>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="164"/>
        <source>, nar.</source>
        <translation>, b.</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="164"/>
        <source>, RFID:</source>
        <translation>, RFID:</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="169"/>
        <source>Sloučení případů</source>
        <translation>Merge cases</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="170"/>
        <source>Pacient: </source>
        <translation>Patient: </translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="171"/>
        <source>Zachovaný případ (karta případu zůstane zachována)</source>
        <translation>Kept case (the case card will be kept)</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="172"/>
        <source>Připojený případ (karta případu bude po převodu smazána)</source>
        <translation>Merged case (the case card will be deleted after the transfer)</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="177"/>
        <source>Uzavřeno</source>
        <translation>Closed</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="178"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="179"/>
        <source>Diagnóza</source>
        <translation>Diagnosis</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="180"/>
        <source>Referent</source>
        <translation>Referrer</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="181"/>
        <source>Identifikace</source>
        <translation>Identification</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="182"/>
        <source>Karta ID</source>
        <translation>Card ID</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="176"/>
        <source>Otevřeno</source>
        <translation>Opened</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="188"/>
        <source>Vyberte rozdílné případy!</source>
        <translation>Select two different cases!</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="189"/>
        <source>Opravdu chcete převést kartu převáděného případu</source>
        <translation>Do you really want to transfer the card of the merged case</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="190"/>
        <source>a všechny na ni odkazující záznamy na kartu zachovaného případu?</source>
        <translation>and all records referring to it to the card of the kept case?</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="191"/>
        <source>Tato změna je nevratná!</source>
        <translation>This change cannot be undone!</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="192"/>
        <source>Sloučení karet bylo provedeno.</source>
        <translation>The cards have been merged.</translation>
    </message>
</context>
<context>
    <name>karmo::TfSlouceniSeznamy</name>
    <message>
        <location filename="../clients/card_merge_dialog.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_merge_dialog.h" line="132"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.ui" line="61"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_merge_dialog.h" line="133"/>
        <source>Provést sloučení</source>
        <translation>Merge</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.ui" line="67"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_card_merge_dialog.h" line="134"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>karmo::TfSlouceniZ</name>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="130"/>
        <source>Sloučení pacientů</source>
        <translation>Merge patients</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="131"/>
        <source>Majitel: </source>
        <translation>Owner: </translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="132"/>
        <source>Zachované zvíře (karta pacienta zůstane zachována)</source>
        <translation>Kept animal (the patient card will be kept)</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="133"/>
        <source>Přípojené zvíře (karta pacienta bude po převodu smazána)</source>
        <translation>Merged animal (the patient card will be deleted after the transfer)</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="136"/>
        <source>Druh </source>
        <translation>Species </translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="137"/>
        <source>Plemeno</source>
        <translation>Breed</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="138"/>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="139"/>
        <source>Reg.číslo(ID)</source>
        <translation>Reg. no. (ID)</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="140"/>
        <source>Datum nar.</source>
        <translation>Birth date</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="141"/>
        <source>Pohlaví</source>
        <translation>Sex</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="142"/>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="143"/>
        <source>Lysetka</source>
        <translation>Rabies tag</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="144"/>
        <source>Tetování</source>
        <translation>Tattoo</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="145"/>
        <source>Barva </source>
        <translation>Colour </translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="150"/>
        <source>Vyberte rozdílná zvířata!</source>
        <translation>Select two different animals!</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="151"/>
        <source>Opravdu chcete převést kartu převáděného zvířete</source>
        <translation>Do you really want to transfer the card of the merged animal</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="152"/>
        <source>a všechny na ni odkazující záznamy na kartu zachovaného zvířete?</source>
        <translation>and all records referring to it to the card of the kept animal?</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="153"/>
        <source>Tato změna je nevratná!</source>
        <translation>This change cannot be undone!</translation>
    </message>
    <message>
        <location filename="../clients/card_merge_dialog.cpp" line="154"/>
        <source>Sloučení karet bylo provedeno.</source>
        <translation>The cards have been merged.</translation>
    </message>
</context>
<context>
    <name>karmo::TfSplashScreen</name>
    <message>
        <location filename="../app/splash_screen_window.ui" line="116"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_splash_screen_window.h" line="87"/>
        <source>program pro veterinární ordinaci</source>
        <translation>veterinary practice software</translation>
    </message>
</context>
<context>
    <name>karmo::TfTrias</name>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="155"/>
        <source>Záznam triasu</source>
        <translation>TPR record</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="8"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="156"/>
        <source>Datum měření</source>
        <translation>Measurement date</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="10"/>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="157"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="163"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="11"/>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="158"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="164"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="159"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="161"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="165"/>
        <source>Teplota</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="166"/>
        <source>Tep</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="167"/>
        <source>Dech</source>
        <translation>Respiration</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="168"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_entry_dialog.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_entry_dialog.h" line="169"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::TfTriasy</name>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="170"/>
        <source>Sledování triasu</source>
        <translation>TPR monitoring</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="171"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="173"/>
        <source>nový záznam triasu nesvázaný s aktuální  návštěvou</source>
        <translation>new TPR record not linked to the current visit</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="175"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="177"/>
        <source>oprava vybraného záznamu triasu</source>
        <translation>edit the selected TPR record</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="179"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="181"/>
        <source>odstranění vybraného záznamu triasu</source>
        <translation>delete the selected TPR record</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="183"/>
        <source>Tisk</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="16"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="185"/>
        <source>vytiskne seznam</source>
        <translation>prints the list</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="187"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="188"/>
        <source>Y min</source>
        <translation>Y min</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="189"/>
        <source>Y max</source>
        <translation>Y max</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="33"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="190"/>
        <source>Automatický rozsah</source>
        <translation>Automatic range</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_window.h" line="191"/>
        <source>Zobrazit hodnoty</source>
        <translation>Show values</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.cpp" line="36"/>
        <source>Teplota</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.cpp" line="36"/>
        <source>Tep</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.cpp" line="36"/>
        <source>Dech</source>
        <translation>Respiration</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.cpp" line="36"/>
        <source>Vše</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_window.cpp" line="136"/>
        <source>Chcete záznam opravdu smazat?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::TfTypUctenky</name>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="209"/>
        <source>Nastavení typu účtenky</source>
        <translation>Receipt type settings</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="210"/>
        <source>název účtenky</source>
        <translation>receipt title</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="11"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="211"/>
        <source>faktura</source>
        <translation>invoice</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="212"/>
        <source>platební výměr</source>
        <translation>payment assessment</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="213"/>
        <source>typ účtenky</source>
        <translation>receipt type</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="214"/>
        <source>jednoduchá (zjednodušený daňový doklad)</source>
        <translation>simple (simplified tax document)</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="21"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="215"/>
        <source>jednoduchá s rozpisem (zjednodušený daň. d.)</source>
        <translation>simple with breakdown (simplified tax doc.)</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="216"/>
        <source>detailní (daňový doklad)</source>
        <translation>detailed (tax document)</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="217"/>
        <source>Implicitní forma úhrady</source>
        <translation>Default payment form</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="218"/>
        <source>zobrazovat diagnózu</source>
        <translation>show the diagnosis</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="33"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="219"/>
        <source>zobrazovat účtované období</source>
        <translation>show the billed period</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="220"/>
        <source>nezobrazovat cestovné na účtence s rozpisem</source>
        <translation>hide travel on the receipt with breakdown</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="221"/>
        <source>zobrazovat na účtence telefon a fax klienta</source>
        <translation>show the client&apos;s phone and fax on the receipt</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="38"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="222"/>
        <source>Procento poplatku při platbě kartou +</source>
        <translation>Card payment fee percentage +</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="223"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="224"/>
        <source>Text poplatku při platbě kartou</source>
        <translation>Card payment fee text</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="226"/>
        <source>uloží nastavení a zavře okno</source>
        <translation>saves the settings and closes the window</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="228"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="53"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="230"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.ui" line="53"/>
        <location filename="../build/karmo_lib_autogen/include/invoicing/ui_document_type_dialog.h" line="232"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.cpp" line="17"/>
        <source>hotově</source>
        <translation>cash</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.cpp" line="18"/>
        <source>převodem</source>
        <translation>transfer</translation>
    </message>
    <message>
        <location filename="../invoicing/document_type_dialog.cpp" line="19"/>
        <source>kartou</source>
        <translation>card</translation>
    </message>
</context>
<context>
    <name>karmo::TfUkon</name>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="620"/>
        <source>Definice úkonu</source>
        <translation>Procedure definition</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="621"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="622"/>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="623"/>
        <source>vakcinace</source>
        <translation>vaccination</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="41"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="624"/>
        <source>odčervení</source>
        <translation>deworming</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="46"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="91"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="625"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="632"/>
        <source>ostatní</source>
        <translation>other</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="627"/>
        <source>Kategorie
pozvánky</source>
        <translation>Reminder
category</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="76"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="629"/>
        <source>vzteklina</source>
        <translation>rabies</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="81"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="630"/>
        <source>psinkový komp.</source>
        <translation>distemper comb.</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="86"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="631"/>
        <source>vzteklina+psin.komp.</source>
        <translation>rabies+distemper comb.</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="99"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="634"/>
        <source>Ochrana</source>
        <translation>Protection</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="119"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="635"/>
        <source>měsíců</source>
        <translation>months</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="133"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="636"/>
        <source>Úkony</source>
        <translation>Procedures</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="172"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="214"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="256"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="638"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="641"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="644"/>
        <source>odstranit úkon</source>
        <translation>remove procedure</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="266"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="646"/>
        <source>Léky</source>
        <translation>Drugs</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="273"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="647"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="280"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="648"/>
        <source>Zaúčtovat
do PZT?</source>
        <translation>Charge
as supplies?</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="333"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="391"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="449"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="507"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="565"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="623"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="651"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="654"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="657"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="660"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="663"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="666"/>
        <source>odstranit lék</source>
        <translation>remove drug</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="639"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="668"/>
        <source>PZT</source>
        <translation>Supplies</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="691"/>
        <location filename="../items/procedure_package_editor_dialog.ui" line="746"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="670"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="673"/>
        <source>odstranit</source>
        <translation>remove</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="763"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="675"/>
        <source>  Alt+S = sklad</source>
        <translation>  Alt+S = stock</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="770"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="676"/>
        <source>  Alt+C = číselník</source>
        <translation>  Alt+C = code list</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="777"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="677"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="803"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="678"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="813"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="679"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_editor_dialog.ui" line="823"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_package_editor_dialog.h" line="680"/>
        <source>?</source>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>karmo::TfUkonE</name>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="952"/>
        <source>Definice kalkulace úkonu</source>
        <translation>Procedure calculation definition</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="953"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="954"/>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="955"/>
        <source>Úkony z číselníku</source>
        <translation>Procedures from code list</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="49"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="63"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="956"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="958"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="957"/>
        <source>Léky ze skladu</source>
        <translation>Drugs from stock</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="959"/>
        <source>PZT z číselníku/skladu</source>
        <translation>Supplies from code list/stock</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="109"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="193"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="277"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="361"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="445"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="529"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="613"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="697"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="781"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="865"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="961"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="967"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="973"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="979"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="985"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="991"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="997"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1003"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1009"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1015"/>
        <source>odstranit úkon</source>
        <translation>remove procedure</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="151"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="235"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="319"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="403"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="487"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="571"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="655"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="739"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="823"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="907"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="952"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="994"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1036"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1078"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1120"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1162"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1204"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1246"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1288"/>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1330"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="964"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="970"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="976"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="982"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="988"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="994"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1000"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1006"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1012"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1018"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1021"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1024"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1027"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1030"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1033"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1036"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1039"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1042"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1045"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1048"/>
        <source>odstranit lék</source>
        <translation>remove drug</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1347"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1050"/>
        <source>  Alt+S = sklad</source>
        <translation>  Alt+S = stock</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1354"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1051"/>
        <source>  Alt+C = číselník</source>
        <translation>  Alt+C = code list</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1361"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1052"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1387"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1053"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1397"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1054"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.ui" line="1407"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_procedure_calculation_editor_dialog.h" line="1055"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_editor_dialog.cpp" line="61"/>
        <source>Záznam nenalezen</source>
        <translation>Record not found</translation>
    </message>
</context>
<context>
    <name>karmo::TfUkony</name>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="32"/>
        <source>Seznam úkonů</source>
        <translation>List of procedures</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="39"/>
        <source>název</source>
        <translation>name</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="40"/>
        <source>typ</source>
        <translation>type</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="41"/>
        <source>úkon 1</source>
        <translation>procedure 1</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="42"/>
        <source>úkon 2</source>
        <translation>procedure 2</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="43"/>
        <source>úkon 3</source>
        <translation>procedure 3</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="46"/>
        <source>lék %1</source>
        <translation>drug %1</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="48"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="94"/>
        <source>násobitel léků hromadného úkonu (ne úkonu)</source>
        <translation>drug multiplier of the bulk procedure (not of the procedure)</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="95"/>
        <source>Počet úkonů</source>
        <translation>Number of procedures</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="96"/>
        <source>Počet léků</source>
        <translation>Number of drugs</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="97"/>
        <source>Počet PZT</source>
        <translation>Number of supplies</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="98"/>
        <source>přiúčtuje se paušál za pzt</source>
        <translation>a flat fee for supplies is added</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="100"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="100"/>
        <source>nápověda</source>
        <translation>help</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="127"/>
        <source>Nadefinujte nejdříve seznam úkonů!</source>
        <translation>Define the list of procedures first!</translation>
    </message>
    <message>
        <location filename="../items/procedure_package_list.cpp" line="132"/>
        <source>Vykazujete zaúčtování v nulovém počtu!</source>
        <translation>You are charging a zero quantity!</translation>
    </message>
</context>
<context>
    <name>karmo::TfUkonyE</name>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="29"/>
        <source>Seznam kalkulací úkonů</source>
        <translation>List of procedure calculations</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="35"/>
        <source>název</source>
        <translation>name</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="36"/>
        <source>popis</source>
        <translation>description</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="52"/>
        <source>Chcete opravdu smazat záznam?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="75"/>
        <source>Paušální počty:</source>
        <translation>Flat-rate quantities:</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="77"/>
        <source>léků</source>
        <translation>drugs</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="77"/>
        <source>úkonů</source>
        <translation>procedures</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="77"/>
        <source>PZT</source>
        <translation>Supplies</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="78"/>
        <location filename="../items/procedure_calculation_list.cpp" line="79"/>
        <source>násobitel léků hromadného úkonu (ne úkonu)</source>
        <translation>drug multiplier of the bulk procedure (not of the procedure)</translation>
    </message>
    <message>
        <location filename="../items/procedure_calculation_list.cpp" line="80"/>
        <source>přiúčtuje se paušál za pzt</source>
        <translation>a flat fee for supplies is added</translation>
    </message>
</context>
<context>
    <name>karmo::TfUzivatel</name>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="497"/>
        <source>Karta uživatele</source>
        <translation>User card</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="498"/>
        <source>Heslo:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="499"/>
        <source>Jméno:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="42"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="500"/>
        <source>Středisko</source>
        <translation>Centre</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="501"/>
        <source>Pracoviště</source>
        <translation>Workplace</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="70"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="502"/>
        <source>Prac.zařazení</source>
        <translation>Position</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="84"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="503"/>
        <source>Telefon:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="98"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="504"/>
        <source>Reg.č. KVLČR</source>
        <translation>KVLČR reg. no.</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="112"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="505"/>
        <source>Sklad:</source>
        <translation>Stock:</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="120"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="506"/>
        <source>sklad 0</source>
        <translation>stock 0</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="125"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="507"/>
        <source>sklad 1</source>
        <translation>stock 1</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="130"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="508"/>
        <source>sklad 2</source>
        <translation>stock 2</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="135"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="509"/>
        <source>sklad 3</source>
        <translation>stock 3</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="148"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="512"/>
        <source>Tarif</source>
        <translation>Tariff</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="165"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="513"/>
        <source>% základního tarifu</source>
        <translation>% of the basic tariff</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="172"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="514"/>
        <source>Duální ID</source>
        <translation>Dual ID</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="189"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="515"/>
        <source>Posledních:</source>
        <translation>Last:</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.cpp" line="46"/>
        <source>(beze změny)</source>
        <translation>(unchanged)</translation>
    </message>
    <message>
        <source>sklad </source>
        <translation type="vanished">stock </translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="140"/>
        <location filename="../core/users/user_card_dialog.ui" line="298"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="510"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="529"/>
        <source>prodejna</source>
        <translation>shop</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="207"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="516"/>
        <source>dokladů</source>
        <translation>documents</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="212"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="517"/>
        <source>dnů</source>
        <translation>days</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="235"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="520"/>
        <source>číselníky</source>
        <translation>code lists</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="242"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="521"/>
        <source>sklad</source>
        <translation>stock</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="249"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="522"/>
        <source>smí ordinovat</source>
        <translation>may treat patients</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="256"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="523"/>
        <source>účetnictví</source>
        <translation>accounting</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="263"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="524"/>
        <source>nastavení</source>
        <translation>settings</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="270"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="525"/>
        <source>kniha jízd</source>
        <translation>vehicle logbook</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="277"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="526"/>
        <source>zobrazit všechny ceny</source>
        <translation>show all prices</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="284"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="527"/>
        <source>archivace</source>
        <translation>backup</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="291"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="528"/>
        <source>nastavení autorizace</source>
        <translation>authorisation settings</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="305"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="530"/>
        <source>smí účtovat</source>
        <translation>may charge</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="312"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="531"/>
        <source>změna posl.          dokladů</source>
        <translation>change of last          documents</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="319"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="532"/>
        <source>kalkulace hotovosti</source>
        <translation>cash calculation</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="326"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="533"/>
        <source>zrušení případu/návštěvy</source>
        <translation>deleting a case/visit</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="333"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="534"/>
        <source>bonifikace a slevy klientů</source>
        <translation>client bonuses and discounts</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="340"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="535"/>
        <source>změna odpisu ze skladu</source>
        <translation>change of stock write-off</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="347"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="536"/>
        <source>zobrazit stav na skladě</source>
        <translation>show stock levels</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="354"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="537"/>
        <source>změna dat zaúčtování</source>
        <translation>change of billing dates</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="361"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="538"/>
        <source>objednávka ze skladu</source>
        <translation>ordering from stock</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="368"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="539"/>
        <source>sledovat docházku</source>
        <translation>track attendance</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="375"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="540"/>
        <source>administrace skladu</source>
        <translation>stock administration</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="382"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="541"/>
        <source>kalkulace příjmů</source>
        <translation>income calculation</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="389"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="542"/>
        <source>kalkulace DPH</source>
        <translation>VAT calculation</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="396"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="543"/>
        <source>změna čísla úč.dokladu</source>
        <translation>change of accounting document number</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="403"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="544"/>
        <source>změna ošetřujícího lékaře</source>
        <translation>change of attending vet</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="410"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="545"/>
        <source>změna datumu návštěvy</source>
        <translation>change of visit date</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="222"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="519"/>
        <source>Přístupová práva</source>
        <translation>Access rights</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="422"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="546"/>
        <source>aktivní</source>
        <translation>active</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="429"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="547"/>
        <source>archivován</source>
        <translation>archived</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="436"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="548"/>
        <source>student</source>
        <translation>student</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="471"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="550"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="484"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="551"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.ui" line="454"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_card_dialog.h" line="549"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.cpp" line="120"/>
        <source>Archivovaný uživatel již nepůjde nikdy použít!</source>
        <translation>An archived user can never be used again!</translation>
    </message>
    <message>
        <location filename="../core/users/user_card_dialog.cpp" line="121"/>
        <source>Opravdu chcete uživatele provždy znepřístupnit?</source>
        <translation>Do you really want to shut the user out for good?</translation>
    </message>
    <message>
        <source>Soubor nápovědy </source>
        <translation type="vanished">The help file </translation>
    </message>
    <message>
        <source> nelze otevřít.</source>
        <translation type="vanished"> cannot be opened.</translation>
    </message>
</context>
<context>
    <name>karmo::TfVaha</name>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="119"/>
        <source>Zadejte hmotnost zvířete</source>
        <translation>Enter the animal&apos;s weight</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="120"/>
        <source>Datum vážení</source>
        <translation>Weighing date</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="121"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="24"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="122"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="123"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="125"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="35"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="127"/>
        <source>Váha zvířete</source>
        <translation>Animal weight</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="44"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="128"/>
        <source>Kg.</source>
        <translation>kg</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="54"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="129"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="131"/>
        <source>potvrzení výběru období</source>
        <translation>confirms the chosen period</translation>
    </message>
    <message>
        <location filename="../casecard/weight_dialog.ui" line="61"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weight_dialog.h" line="133"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::TfVahy</name>
    <message>
        <location filename="../casecard/weights_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="95"/>
        <source>Vážení</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="96"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="98"/>
        <source>nový záznam</source>
        <translation>new record</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="25"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="100"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="102"/>
        <source>oprava záznamu</source>
        <translation>edit record</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="31"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="104"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="106"/>
        <source>smaže záznam</source>
        <translation>deletes the record</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="108"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.ui" line="41"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_weights_window.h" line="110"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.cpp" line="17"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.cpp" line="21"/>
        <source>Hmotnost (Kg)</source>
        <translation>Weight (kg)</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.cpp" line="52"/>
        <source> Počet záznamů: </source>
        <translation> Record count: </translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.cpp" line="53"/>
        <source>0 záznamů</source>
        <translation>0 records</translation>
    </message>
    <message>
        <location filename="../casecard/weights_window.cpp" line="91"/>
        <source>Chcete záznam opravdu smazat?</source>
        <translation>Do you really want to delete the record?</translation>
    </message>
</context>
<context>
    <name>karmo::TfVykony</name>
    <message>
        <location filename="../items/service_booking_form.ui" line="5"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="645"/>
        <source>Zaúčtování úkonů</source>
        <translation>Charging procedures</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="646"/>
        <source>Název úkonu</source>
        <translation>Procedure name</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="647"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="648"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="649"/>
        <source>Cena/ks</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="650"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="651"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="652"/>
        <source>Zvíře chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="9"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="654"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="657"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="660"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="663"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="666"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="669"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="672"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="675"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="678"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="681"/>
        <source>Alt+C zobrazí seznam zvířat chovu</source>
        <translation>Alt+C shows the list of herd animals</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="683"/>
        <source>Číselník</source>
        <translation>Code list</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="685"/>
        <source>Číselník úkonů (Alt+c)</source>
        <translation>Procedure code list (Alt+c)</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="687"/>
        <source>Příspěvek</source>
        <translation>Contribution</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="689"/>
        <source>Zaúčtovat příspěvek na státní zakázku</source>
        <translation>Charge the state-ordered contribution</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="691"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="692"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="694"/>
        <source>zaúčtuje položku</source>
        <translation>charges the item</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="696"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_service_booking_form.h" line="698"/>
        <source>zavře okno</source>
        <translation>closes the window</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.cpp" line="38"/>
        <source>Vykázána položka s nulovou sazbou DPH.</source>
        <translation>An item with a zero VAT rate was entered.</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.cpp" line="39"/>
        <source>Vykázána položka s jinou sazbou DPH než </source>
        <translation>An item with a VAT rate other than </translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.cpp" line="39"/>
        <source>Chcete jí zaúčtovat?</source>
        <translation>Do you want to charge it?</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.cpp" line="54"/>
        <source>zadejte výši příspěvku</source>
        <translation>enter the contribution amount</translation>
    </message>
    <message>
        <location filename="../items/service_booking_form.cpp" line="54"/>
        <source>výše příspěvku</source>
        <translation>contribution amount</translation>
    </message>
</context>
<context>
    <name>karmo::TfVykonyDel</name>
    <message>
        <location filename="../casecard/deleted_items_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_deleted_items_dialog.h" line="112"/>
        <source>Seznam smazaných úkonů</source>
        <translation>List of deleted procedures</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_deleted_items_dialog.h" line="114"/>
        <source>Suma celkem:</source>
        <translation>Grand total:</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_deleted_items_dialog.h" line="116"/>
        <source>Vybrat</source>
        <translation>Select</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.ui" line="27"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_deleted_items_dialog.h" line="117"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_deleted_items_dialog.h" line="118"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="28"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="33"/>
        <source>Smazaný úkon</source>
        <translation>Deleted procedure</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="35"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="37"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="38"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="39"/>
        <source>Smazal</source>
        <translation>Deleted by</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="54"/>
        <source>Seznam smazaných úkonů za období </source>
        <translation>List of deleted procedures for the period </translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="54"/>
        <source> až </source>
        <translation> to </translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="64"/>
        <source> záznamů</source>
        <translation> records</translation>
    </message>
    <message>
        <location filename="../casecard/deleted_items_dialog.cpp" line="67"/>
        <source>0 záznamů</source>
        <translation>0 records</translation>
    </message>
</context>
<context>
    <name>karmo::TfVykonyUsr</name>
    <message>
        <location filename="../casecard/services_by_user_window.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_services_by_user_window.h" line="135"/>
        <source>Seznam vyúčtovaných úkonů v návštěvě</source>
        <translation>List of procedures charged in the visit</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.ui" line="21"/>
        <location filename="../casecard/services_by_user_window.cpp" line="30"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_services_by_user_window.h" line="138"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_services_by_user_window.h" line="143"/>
        <source>oprava zaúčtování vybraného záznamu</source>
        <translation>edit charging of the selected record</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.ui" line="32"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_services_by_user_window.h" line="145"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.ui" line="33"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_services_by_user_window.h" line="146"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_services_by_user_window.h" line="147"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="24"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="25"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="27"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="28"/>
        <source>%DPH</source>
        <translation>%VAT</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="31"/>
        <source>Zaúčtoval/Provedl</source>
        <translation>Charged/Performed by</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="32"/>
        <source>Doklad</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="33"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="37"/>
        <source>Kus chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="38"/>
        <source>Kód st.zak.</source>
        <translation>State order code</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="82"/>
        <source> Počet záznamů: </source>
        <translation> Number of records: </translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="83"/>
        <source>0 záznamů</source>
        <translation>0 records</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="104"/>
        <source>Seznam uživatelů</source>
        <translation>List of users</translation>
    </message>
    <message>
        <location filename="../casecard/services_by_user_window.cpp" line="104"/>
        <source>Vyberte uživatele</source>
        <translation>Select a user</translation>
    </message>
</context>
<context>
    <name>karmo::TfZmenaDPH</name>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="118"/>
        <source>Změna sazby DPH</source>
        <translation>Change VAT rate</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="119"/>
        <source>Původní:</source>
        <translation>Original:</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="28"/>
        <location filename="../items/vat_rate_change_dialog.ui" line="61"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="120"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="123"/>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="40"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="121"/>
        <source>--&gt;</source>
        <translation>--&gt;</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="47"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="122"/>
        <source>Nová:</source>
        <translation>New:</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="72"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="124"/>
        <source>Provést</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.ui" line="85"/>
        <location filename="../build/karmo_lib_autogen/include/items/ui_vat_rate_change_dialog.h" line="125"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../items/vat_rate_change_dialog.cpp" line="36"/>
        <source>Původní i nová sazba jsou totožné!</source>
        <translation>The original and new rates are the same!</translation>
    </message>
</context>
<context>
    <name>karmo::TfZmenaHesla</name>
    <message>
        <location filename="../core/users/user_switch_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_switch_dialog.h" line="93"/>
        <source>Změna uživatele</source>
        <translation>Change user</translation>
    </message>
    <message>
        <location filename="../core/users/user_switch_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_switch_dialog.h" line="94"/>
        <source>Zadejte heslo uživatele:</source>
        <translation>Enter the user&apos;s password:</translation>
    </message>
    <message>
        <location filename="../core/users/user_switch_dialog.ui" line="29"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_switch_dialog.h" line="95"/>
        <source>CAPS aktivní!</source>
        <translation>CAPS LOCK on!</translation>
    </message>
    <message>
        <location filename="../core/users/user_switch_dialog.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_switch_dialog.h" line="96"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/users/user_switch_dialog.ui" line="58"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_user_switch_dialog.h" line="97"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::TfZvireChovu</name>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="272"/>
        <source>Zvíře chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="22"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="273"/>
        <source>číslo</source>
        <translation>number</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="36"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="274"/>
        <source>identifikace</source>
        <translation>identification</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="275"/>
        <source>popis</source>
        <translation>description</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="276"/>
        <source>narozeno</source>
        <translation>born</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="123"/>
        <location filename="../clients/herd_animals_form_card.ui" line="230"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="277"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="285"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="126"/>
        <location filename="../clients/herd_animals_form_card.ui" line="233"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="279"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="287"/>
        <source>Zobrazí kalendář</source>
        <translation>Shows the calendar</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="135"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="281"/>
        <source>pohlaví</source>
        <translation>sex</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="149"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="282"/>
        <source>březost</source>
        <translation>pregnancy</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="163"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="283"/>
        <source>vyřazeno</source>
        <translation>removed</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="173"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="284"/>
        <source>dne</source>
        <translation>on</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="243"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="289"/>
        <source>pozn.</source>
        <translation>note</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="268"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="290"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../clients/herd_animals_form_card.ui" line="281"/>
        <location filename="../build/karmo_lib_autogen/include/clients/ui_herd_animals_form_card.h" line="291"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>karmo::Tfmain</name>
    <message>
        <location filename="../core/notes/notes_commands.cpp" line="19"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="55"/>
        <source>Pondělí</source>
        <translation>Monday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="55"/>
        <source>Úterý</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="56"/>
        <source>Středa</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="56"/>
        <source>Čtvrtek</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="57"/>
        <source>Pátek</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="57"/>
        <source>Sobota</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="58"/>
        <source>Neděle</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="270"/>
        <source>Autorefresh zapnut (%1 sec)</source>
        <translation>Autorefresh on (%1 sec)</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="271"/>
        <source>Autorefresh vypnut</source>
        <translation>Autorefresh off</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="296"/>
        <source>Vytištěno programem KARMO-office ver. 5.0</source>
        <translation>Printed by KARMO-office ver. 5.0</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="241"/>
        <source>KARMO office - program pro veterinární ordinaci</source>
        <translation>KARMO office - veterinary practice software</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="69"/>
        <location filename="../app/main_window.ui" line="79"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="243"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="247"/>
        <source>zobrazí vzkazy</source>
        <translation>shows the messages</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="72"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="245"/>
        <source>Vzkazy (!)</source>
        <translation>Messages (!)</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="82"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="249"/>
        <source>Vzkazy</source>
        <translation>Messages</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="89"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="250"/>
        <source>Kartotéka</source>
        <translation>Card index</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="252"/>
        <location filename="../clients/card_index_panel.cpp" line="613"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="251"/>
        <source>Nový případ</source>
        <translation>New case</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="259"/>
        <location filename="../clients/card_index_panel.cpp" line="614"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="252"/>
        <source>Nová návštěva</source>
        <translation>New visit</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="266"/>
        <location filename="../clients/card_index_panel.cpp" line="615"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="253"/>
        <source>Karta případu</source>
        <translation>Case card</translation>
    </message>
    <message>
        <location filename="../app/main_window.ui" line="273"/>
        <location filename="../clients/card_index_panel.cpp" line="616"/>
        <location filename="../build/karmo_lib_autogen/include/app/ui_main_window.h" line="254"/>
        <source>Nová st.zak.</source>
        <translation>New state order</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="460"/>
        <source>Aktualizační interval</source>
        <translation>Refresh interval</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="460"/>
        <source>Zadejte interval v sekundách větší než nula</source>
        <translation>Enter an interval in seconds greater than zero</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="472"/>
        <source>Zámky byly vynulovány.</source>
        <translation>The locks have been reset.</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="473"/>
        <source>Zavřete karty případu na všech běžících klientech v síti.</source>
        <translation>Close the case cards on all clients running in the network.</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="475"/>
        <source>Zámky se nepodařilo vynulovat.</source>
        <translation>The locks could not be reset.</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="486"/>
        <source>Uživatel                      počítač          připojen</source>
        <translation>User                          computer         connected</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="488"/>
        <source>Seznam aktivních uživatelů</source>
        <translation>List of active users</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="496"/>
        <location filename="../app/menu_tree.cpp" line="545"/>
        <source>Změna databáze</source>
        <translation>Change database</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="497"/>
        <source>Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)</source>
        <translation>File karmo.gdb (karmo.gdb);;All files (*)</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="502"/>
        <source>Místo připojení databáze</source>
        <translation>Database connection</translation>
    </message>
    <message>
        <location filename="../app/main_window.cpp" line="502"/>
        <source>Cesta k databázi:</source>
        <translation>Path to the database:</translation>
    </message>
    <message>
        <source>Soubor nápovědy %1 nelze otevřít.</source>
        <translation type="vanished">The help file %1 cannot be opened.</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="63"/>
        <source>&amp;Program</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="64"/>
        <source>O programu ...</source>
        <translation>About ...</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="65"/>
        <source>Jazyk</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="66"/>
        <source>Česky</source>
        <translation>Česky</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="67"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="68"/>
        <source>Změna uživatele</source>
        <translation>Change user</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="70"/>
        <source>Změna hesla</source>
        <translation>Change password</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="71"/>
        <source>Docházka</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="72"/>
        <source>Registrační údaje</source>
        <translation>Registration data</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="73"/>
        <source>Seznam návštěv</source>
        <translation>List of visits</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="75"/>
        <location filename="../app/menu_tree.cpp" line="357"/>
        <source>Seznam pokousaných</source>
        <translation>List of bite cases</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="76"/>
        <source>Seznam osvědčení</source>
        <translation>List of certificates</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="78"/>
        <source>Kniha jízd</source>
        <translation>Vehicle logbook</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="79"/>
        <source>Kniha RTG</source>
        <translation>X-ray book</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="80"/>
        <source>Seznam obrázků</source>
        <translation>List of images</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="81"/>
        <source>Seznam výsledků</source>
        <translation>List of results</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="82"/>
        <source>Seznam výsledků CKL</source>
        <translation>List of CKL results</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="84"/>
        <source>Analýza diagnóz</source>
        <translation>Diagnosis analysis</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="86"/>
        <source>Statistika diagnóz</source>
        <translation>Diagnosis statistics</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="88"/>
        <source>Služby</source>
        <comment>duty roster</comment>
        <translation>Duty roster</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="89"/>
        <source>Kontrola databáze</source>
        <translation>Database check</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="90"/>
        <source>Konec</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="92"/>
        <source>&amp;Registr</source>
        <translation>&amp;Register</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="93"/>
        <source>Seznam majitelů a pacientů</source>
        <translation>List of owners and patients</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="95"/>
        <source>Seznam pacientů a majitelů</source>
        <translation>List of patients and owners</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="97"/>
        <source>Seznam vydaných pasů</source>
        <translation>List of issued passports</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="99"/>
        <source>Seznam lysetek</source>
        <translation>List of rabies tags</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="101"/>
        <source>Seznam čipovaných zvířat</source>
        <translation>List of chipped animals</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="103"/>
        <source>Seznam zemřelých zvířat</source>
        <translation>List of deceased animals</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="105"/>
        <source>Seznam hospitalizovaných pacientů</source>
        <translation>List of hospitalised patients</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="107"/>
        <source>Vážení</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="108"/>
        <source>Seznam ubytovaných zvířat</source>
        <translation>List of boarded animals</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="110"/>
        <source>Seznam případů dle identifikátorů</source>
        <translation>List of cases by identifier</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="112"/>
        <source>Registr majitelů</source>
        <translation>Register of owners</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="114"/>
        <source>Změna majitele</source>
        <translation>Change of owner</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="115"/>
        <source>Vyhledání pacienta (RFID)</source>
        <translation>Find patient (RFID)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="117"/>
        <source>Vyhledání pacienta (ID)</source>
        <translation>Find patient (ID)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="119"/>
        <source>Vyhledaní pacienta (životní č.)</source>
        <translation>Find patient (life number)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="121"/>
        <source>Vyhledání pacienta (č.pasu)</source>
        <translation>Find patient (passport no.)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="123"/>
        <source>Lokalizace RFID</source>
        <translation>Locate RFID</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="125"/>
        <source>Vyhledání případu (identifikátor)</source>
        <translation>Find case (identifier)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="128"/>
        <source>Číselní&amp;ky</source>
        <translation>Code lis&amp;ts</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="129"/>
        <source>Číselník druhů zvířat</source>
        <translation>Animal species</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="131"/>
        <source>Číselník plemen</source>
        <translation>Breeds</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="133"/>
        <source>Číselník kódů pohlaví</source>
        <translation>Sex codes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="135"/>
        <source>Číselník účelů lék.zpráv</source>
        <translation>Purposes of medical reports</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="137"/>
        <source>Číselník laboratoří</source>
        <translation>Laboratories</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="139"/>
        <source>Číselník léků</source>
        <translation>Drugs</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="140"/>
        <source>Číselník úkonů</source>
        <translation>Procedures</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="141"/>
        <source>Číselník PZT</source>
        <translation>Materials (PZT)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="142"/>
        <source>Číselník předdefinovaných úkonů</source>
        <translation>Predefined procedures</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="144"/>
        <source>Číselník kalkulací úkonů</source>
        <translation>Procedure calculations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="146"/>
        <source>Číselník diagnóz</source>
        <translation>Diagnoses</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="148"/>
        <source>Šablony lab. výsledků </source>
        <translation>Lab result templates</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="150"/>
        <source>Číselník kreseb</source>
        <translation>Drawings</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="152"/>
        <source>Číselník katastrů</source>
        <translation>Cadastral areas</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="154"/>
        <source>Číselník směrů</source>
        <translation>Trip directions</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="155"/>
        <source>Číselník účelů jízd</source>
        <translation>Trip purposes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="157"/>
        <source>Číselník magistraliter</source>
        <translation>Compounded medicines</translation>
    </message>
    <message>
        <location filename="../core/plugin/core_openers.cpp" line="94"/>
        <location filename="../app/menu_tree.cpp" line="159"/>
        <source>Seznam referentů</source>
        <translation>List of referrers</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="160"/>
        <source>Číselník umístění</source>
        <translation>Places of keeping</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="162"/>
        <source>Číselník míst původu</source>
        <translation>Places of origin</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="164"/>
        <source>Číselník důvodů odpisů</source>
        <translation>Write-off reasons</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="166"/>
        <source>Číselník PSČ</source>
        <translation>Postcodes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="167"/>
        <source>Šablony předdefinovaných textů</source>
        <translation>Predefined text templates</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="169"/>
        <source>Veterinární správy</source>
        <translation>Veterinary administrations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="172"/>
        <source>&amp;Sklad</source>
        <translation>&amp;Stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="173"/>
        <source>Seznam skladových karet</source>
        <translation>List of stock cards</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="175"/>
        <source>Seznam dodavatelů</source>
        <translation>List of suppliers</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="177"/>
        <source>Seznam dodávek</source>
        <translation>List of deliveries</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="178"/>
        <source>Dodávka</source>
        <translation>Delivery</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="179"/>
        <source>Objednávka</source>
        <translation>Purchase order</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="181"/>
        <source>Stav zásob</source>
        <translation>Stock levels</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="182"/>
        <source>Přehled stavu zásob</source>
        <translation>Stock level overview</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="184"/>
        <source>Přehled stavu nenulových zásob</source>
        <translation>Overview of non-zero stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="186"/>
        <source>Minimální stavy</source>
        <translation>Minimum levels</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="188"/>
        <source>Podle expirací</source>
        <translation>By expiry</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="189"/>
        <source>Prošlé expirací</source>
        <translation>Expired</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="192"/>
        <source>Aktuální sklad      0</source>
        <translation>Current stock      0</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="193"/>
        <source>Sklad 0</source>
        <translation>Stock 0</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="194"/>
        <source>Sklad 1</source>
        <translation>Stock 1</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="195"/>
        <source>Sklad 2</source>
        <translation>Stock 2</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="196"/>
        <source>Sklad 3</source>
        <translation>Stock 3</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="197"/>
        <source>Sklad prodejna</source>
        <translation>Shop stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="198"/>
        <source>Přepnutí aktuálního skladu</source>
        <translation>Switch current stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="200"/>
        <source>Uzávěrka aktuálního skladu</source>
        <translation>Closing of current stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="202"/>
        <source>Inventura aktuálního skladu</source>
        <translation>Stock-taking of current stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="204"/>
        <source>Odpisy</source>
        <translation>Write-offs</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="205"/>
        <source>Evidenční kniha návykových látek</source>
        <translation>Register of habit-forming substances</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="208"/>
        <source>Převody</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="209"/>
        <source>Převodka na externí sklad</source>
        <translation>Transfer note to an external stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="211"/>
        <source>Převodka z externího skladu</source>
        <translation>Transfer note from an external stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="213"/>
        <source>Seznam převodů</source>
        <translation>List of transfers</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="215"/>
        <source>Pro&amp;dejna</source>
        <translation>Sh&amp;op</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="216"/>
        <source>Prodejka</source>
        <translation>Sales slip</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="218"/>
        <source>Služby</source>
        <translation>Services</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="219"/>
        <source>Seznam kotců</source>
        <translation>Kennels</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="220"/>
        <source>Objednávky stříhání</source>
        <translation>Grooming appointments</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="222"/>
        <source>Hřbitov</source>
        <translation>Cemetery</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="223"/>
        <source>BookCal</source>
        <translation>BookCal</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="225"/>
        <source>Účetni&amp;ctví</source>
        <translation>&amp;Accounting</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="226"/>
        <source>Stvrzenka</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="227"/>
        <source>Upomínka</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="228"/>
        <source>Zálohy</source>
        <translation>Advances</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="230"/>
        <source>Sběrná faktura</source>
        <translation>Collective invoice</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="231"/>
        <source>za období</source>
        <translation>for a period</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="232"/>
        <source>souhrnná za rok</source>
        <translation>summary for the year</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="235"/>
        <source>za období s přehledem dodacích listů</source>
        <translation>for a period with an overview of delivery notes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="238"/>
        <source>souhrnná za rok s přehledem dodacích listů</source>
        <translation>summary for the year with an overview of delivery notes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="240"/>
        <source>za období s dodacími listy</source>
        <translation>for a period with delivery notes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="242"/>
        <source>souhrnná za rok s dodacími listy</source>
        <translation>summary for the year with delivery notes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="245"/>
        <source>za období s rozpisem položek na zvířata</source>
        <translation>for a period with items broken down by animal</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="248"/>
        <source>souhrnná za rok s rozpisem položek na zvířata</source>
        <translation>summary for the year with items broken down by animal</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="251"/>
        <source>za období s rozpisem položek na kusy chovu</source>
        <translation>for a period with items broken down by herd animal</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="254"/>
        <source>souhrnná za rok s rozpisem položek na kusy chovu</source>
        <translation>summary for the year with items broken down by herd animal</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="256"/>
        <source>Seznam vystavených dokladů</source>
        <translation>List of issued documents</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="258"/>
        <source>Seznam dodacích listů</source>
        <translation>List of delivery notes</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="260"/>
        <source>Nevyúčtované návštěvy</source>
        <translation>Unbilled visits</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="262"/>
        <source>Doklady plateb převodem</source>
        <translation>Documents paid by transfer</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="264"/>
        <source>Doklady plateb kartou</source>
        <translation>Documents paid by card</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="266"/>
        <source>Doklady plateb hotově</source>
        <translation>Documents paid in cash</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="268"/>
        <source>Tržba za období</source>
        <translation>Takings for a period</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="269"/>
        <source>Tržba za období dle prefixu</source>
        <translation>Takings for a period by prefix</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="271"/>
        <source>Kniha návštěv (evidence plateb)</source>
        <translation>Book of visits (payment records)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="273"/>
        <source>Záznamní povinnost DPH</source>
        <translation>VAT records</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="276"/>
        <source>Seznam dokladů majitele</source>
        <translation>Documents of the owner</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="278"/>
        <source>Dohledání dokladu dle čísla</source>
        <translation>Find document by number</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="280"/>
        <source>Kontrola dokladů</source>
        <translation>Document check</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="282"/>
        <source>Kalkulace referentů</source>
        <translation>Referrer calculation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="283"/>
        <source>Detailní (TXT soubor)</source>
        <translation>Detailed (TXT file)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="285"/>
        <source>Statistika (XLS soubor)</source>
        <translation>Statistics (XLS file)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="287"/>
        <source>Pokladna</source>
        <translation>Cash book</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="288"/>
        <source>Kniha přijatých faktur</source>
        <translation>Book of received invoices</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="290"/>
        <source>Seznam smazaných úkonů</source>
        <translation>List of deleted procedures</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="293"/>
        <source>Kalkulace tržby</source>
        <translation>Takings calculation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="295"/>
        <source>Kalkulace DPH</source>
        <translation>VAT calculation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="297"/>
        <source>Kalkulace zákroku</source>
        <translation>Procedure cost estimate</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="300"/>
        <source>&amp;Tisky</source>
        <translation>Pr&amp;ints</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="302"/>
        <source>Pozvánky na vakcinaci</source>
        <translation>Vaccination invitations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="303"/>
        <source>Seznam pozvánek na vakcinaci</source>
        <translation>List of vaccination invitations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="306"/>
        <source>Tisk seznamu pozvánek na vakcinaci</source>
        <translation>Print the list of vaccination invitations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="307"/>
        <location filename="../app/menu_tree.cpp" line="317"/>
        <location filename="../app/menu_tree.cpp" line="358"/>
        <location filename="../app/menu_tree.cpp" line="376"/>
        <source>tiskárna</source>
        <translation>printer</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="309"/>
        <location filename="../app/menu_tree.cpp" line="318"/>
        <location filename="../app/menu_tree.cpp" line="336"/>
        <location filename="../app/menu_tree.cpp" line="350"/>
        <location filename="../app/menu_tree.cpp" line="355"/>
        <location filename="../app/menu_tree.cpp" line="360"/>
        <location filename="../app/menu_tree.cpp" line="398"/>
        <location filename="../app/menu_tree.cpp" line="409"/>
        <location filename="../app/menu_tree.cpp" line="414"/>
        <location filename="../app/menu_tree.cpp" line="425"/>
        <location filename="../app/menu_tree.cpp" line="433"/>
        <location filename="../app/menu_tree.cpp" line="446"/>
        <source>XLS soubor</source>
        <translation>XLS file</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="311"/>
        <source>Tisk všech ze seznamu</source>
        <translation>Print all from the list</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="313"/>
        <source>Jen bez revakcinací</source>
        <translation>Only without revaccination</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="316"/>
        <source>Kalkulace příjmů z návštěv</source>
        <translation>Income calculation from visits</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="320"/>
        <source>Úkony dle uživatele</source>
        <translation>Procedures by user</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="322"/>
        <source>Proléčeno na zvířata</source>
        <translation>Treatment by animal</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="325"/>
        <source>Kalkulace příjmů z prodejek</source>
        <translation>Income calculation from sales slips</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="326"/>
        <source>Kalkulace</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="327"/>
        <source>Doklady</source>
        <translation>Documents</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="328"/>
        <source>Kalkulace hotovosti</source>
        <translation>Cash calculation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="330"/>
        <source>Příjem hotovosti</source>
        <translation>Cash receipts</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="332"/>
        <source>Seznam dlužníků</source>
        <translation>List of debtors</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="333"/>
        <source>Dlužníci</source>
        <translation>Debtors</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="334"/>
        <location filename="../app/menu_tree.cpp" line="348"/>
        <location filename="../app/menu_tree.cpp" line="353"/>
        <location filename="../app/menu_tree.cpp" line="377"/>
        <location filename="../app/menu_tree.cpp" line="396"/>
        <location filename="../app/menu_tree.cpp" line="407"/>
        <location filename="../app/menu_tree.cpp" line="412"/>
        <location filename="../app/menu_tree.cpp" line="423"/>
        <location filename="../app/menu_tree.cpp" line="431"/>
        <location filename="../app/menu_tree.cpp" line="444"/>
        <source>textový soubor</source>
        <translation>text file</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="338"/>
        <source>Neuhrazené faktury</source>
        <translation>Unpaid invoices</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="340"/>
        <source>Kontrola dluhů</source>
        <translation>Debt check</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="342"/>
        <source>Seznam dluhů</source>
        <translation>List of debts</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="344"/>
        <source>Nepřišli na návštěvu</source>
        <translation>Missed visits</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="346"/>
        <source>Vakcinace</source>
        <translation>Vaccinations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="347"/>
        <source>Ceník léků</source>
        <translation>Drug price list</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="352"/>
        <source>Ceník úkonů</source>
        <translation>Procedure price list</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="362"/>
        <source>Hlášenka</source>
        <translation>Notification</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="364"/>
        <source>Seznam vyšetření</source>
        <translation>List of examinations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="366"/>
        <source>Recept</source>
        <translation>Prescription</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="367"/>
        <source>Revers</source>
        <translation>Informed consent</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="368"/>
        <source>Registrace do registrů zvířat</source>
        <translation>Registration in animal registries</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="370"/>
        <source>Žádost o vydání PET pasu</source>
        <translation>Pet passport application</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="372"/>
        <source>Státní zakázky</source>
        <translation>State orders</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="375"/>
        <source>Seznam chovů</source>
        <translation>List of herds</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="379"/>
        <source>RTF soubor</source>
        <translation>RTF file</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="380"/>
        <source>Kalkulace farem</source>
        <translation>Farm calculations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="381"/>
        <source>Aktuální majitel</source>
        <translation>Current owner</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="383"/>
        <source>Všechny farmy</source>
        <translation>All farms</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="385"/>
        <source>Výkaz návštěv majitele</source>
        <translation>Owner&apos;s visit statement</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="387"/>
        <source>Výkaz stájí majitele</source>
        <translation>Owner&apos;s stable statement</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="389"/>
        <source>Faktury dle odběratelů</source>
        <translation>Invoices by customer</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="391"/>
        <source>Úkony na farmách</source>
        <translation>Procedures on farms</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="394"/>
        <source>Statistiky</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="395"/>
        <source>Výkaz léků</source>
        <translation>Drug statement</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="400"/>
        <source>Výkaz léků dle skupin</source>
        <translation>Drug statement by group</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="402"/>
        <source>Spotřeba léků dle skupin</source>
        <translation>Drug consumption by group</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="404"/>
        <source>Výkaz skupiny léků na pacienta</source>
        <translation>Drug group statement for the patient</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="406"/>
        <source>Výkaz úkonů v počtech</source>
        <translation>Procedure counts</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="411"/>
        <source>Výkaz provedeného úkonu</source>
        <translation>Statement of a performed procedure</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="416"/>
        <source>Výkaz materiálů</source>
        <translation>Material statement</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="418"/>
        <source>Výkaz vakcinací v počtech</source>
        <translation>Vaccination counts</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="420"/>
        <source>Výkaz vakcinací místopisně</source>
        <translation>Vaccinations by place</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="422"/>
        <source>Prodané léky</source>
        <translation>Sold drugs</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="427"/>
        <source>Prodaný lék</source>
        <translation>Sold drug</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="428"/>
        <source>Prodeje ze skladu</source>
        <translation>Sales from stock</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="430"/>
        <source>Kalkulace návštěv</source>
        <translation>Visit calculation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="435"/>
        <source>Seznam návštěv majitele</source>
        <translation>Visits of the owner</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="437"/>
        <source>Kalkulace klientů</source>
        <translation>Client evaluation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="439"/>
        <source>Výkaz skupiny skl.položek</source>
        <translation>Stock class statement</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="441"/>
        <source>Přehled tržeb</source>
        <translation>Takings overview</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="443"/>
        <source>Seznam případů</source>
        <translation>List of cases</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="448"/>
        <source>Seznam oprav položek</source>
        <translation>List of item corrections</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="450"/>
        <source>Generátor sestav</source>
        <translation>Report generator</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="453"/>
        <source>&amp;Nastavení</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="454"/>
        <source>Typ účtenky</source>
        <translation>Receipt type</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="455"/>
        <source>Šablona pro nový lék. záznam</source>
        <translation>Template for a new medical record</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="457"/>
        <source>Nastavení rabatu a DPH (Účetní agendy)</source>
        <translation>Discount and VAT settings (accounting agendas)</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="459"/>
        <source>Formát čísla pokl. dokladu</source>
        <translation>Cash document number format</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="461"/>
        <source>Nastavení čísla pokl.dokladu</source>
        <translation>Cash document number</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="463"/>
        <source>Nastavení čísla platby převodem</source>
        <translation>Transfer payment number</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="465"/>
        <source>Nastavení čísla platby kartou</source>
        <translation>Card payment number</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="467"/>
        <source>Nastavení čísla dodacího listu</source>
        <translation>Delivery note number</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="469"/>
        <source>Nastavení číslování prodejek</source>
        <translation>Sales slip numbering</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="471"/>
        <source>Nastavení čísla RTG</source>
        <translation>X-ray number</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="472"/>
        <source>Cena PZT při vakcinaci</source>
        <translation>Material price at vaccination</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="474"/>
        <source>Formát pozvánky</source>
        <translation>Invitation format</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="476"/>
        <source>Dny pracovního volna</source>
        <translation>Non-working days</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="477"/>
        <source>Šablona štítků</source>
        <translation>Label template</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="478"/>
        <source>Příplatky</source>
        <translation>Surcharges</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="480"/>
        <source>Globální nastavení</source>
        <translation>Global settings</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="481"/>
        <source>Tisknout pozvánky</source>
        <translation>Print invitations</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="483"/>
        <source>Hromadné výběry</source>
        <translation>Bulk selection</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="485"/>
        <source>Datum nového případu</source>
        <translation>Date of a new case</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="487"/>
        <source>Datum nové návštěvy</source>
        <translation>Date of a new visit</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="489"/>
        <source>Autorizace návštěv</source>
        <translation>Visit authorisation</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="491"/>
        <source>Účet zaokrouhlit na koruny</source>
        <translation>Round the bill to crowns</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="493"/>
        <source>Tisknout tiráž na účtence</source>
        <translation>Print the imprint on receipts</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="495"/>
        <source>Prodejky ze sam. skladu</source>
        <translation>Sales slips from a separate store</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="497"/>
        <source>Sklad dle uživatele</source>
        <translation>Store by user</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="499"/>
        <source>Sledovat příchody</source>
        <translation>Track arrivals</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="501"/>
        <source>Hned účtovat</source>
        <translation>Bill at once</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="502"/>
        <source>Výzva k archivaci</source>
        <translation>Backup reminder</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="505"/>
        <source>Výzva k rozlišení nového případu</source>
        <translation>Ask the kind of a new case</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="508"/>
        <source>Hlásit neuzavřené případy</source>
        <translation>Report unclosed cases</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="509"/>
        <source>Sledovat zaúčtované položky</source>
        <translation>Track billed items</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="511"/>
        <source>Sledovat trias</source>
        <translation>Track vital signs</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="514"/>
        <source>Povolit změnu řazení sloupců v kartotéce</source>
        <translation>Allow changing the column order in the card index</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="516"/>
        <source>Počet kopií dodacích listů</source>
        <translation>Number of delivery note copies</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="518"/>
        <source>Počet kopií faktur</source>
        <translation>Number of invoice copies</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="521"/>
        <source>&amp;Archivace</source>
        <translation>Ar&amp;chive</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="522"/>
        <source>Archivace databáze</source>
        <translation>Database backup</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="523"/>
        <source>Obnova databáze</source>
        <translation>Database restore</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="524"/>
        <source>Umístění databáze</source>
        <translation>Database location</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="526"/>
        <source>&amp;LAN</source>
        <translation>&amp;LAN</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="527"/>
        <source>Refresh kartotéky</source>
        <translation>Refresh card index</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="529"/>
        <source>Refresh objednávek</source>
        <translation>Refresh appointments</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="531"/>
        <source>Refresh kartotéky i objednávek</source>
        <translation>Refresh card index and appointments</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="533"/>
        <source>Autorefresh</source>
        <translation>Autorefresh</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="534"/>
        <source>Zamykat otevřené návštěvy</source>
        <translation>Lock open visits</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="536"/>
        <source>Vynulovat zámky</source>
        <translation>Reset locks</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="537"/>
        <source>Povolit konkurenční přihlášení</source>
        <translation>Allow concurrent login</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="539"/>
        <source>Seznam přihlášených uživatelů</source>
        <translation>List of logged-in users</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="542"/>
        <source>Vynulovat seznam přihlášených uživatelů</source>
        <translation>Reset the list of logged-in users</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="544"/>
        <source>Společný adresář</source>
        <translation>Shared folder</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="546"/>
        <source>Zadat cestu</source>
        <translation>Enter path</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="547"/>
        <source>Vyhledat</source>
        <translation>Browse</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="548"/>
        <source>Náp&amp;ověda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="549"/>
        <source>Obsah</source>
        <translation>Contents</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="550"/>
        <source>Metodika</source>
        <translation>Methodology</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="551"/>
        <source>Inventarizace</source>
        <translation>Inventory</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="552"/>
        <source>Průvodci</source>
        <translation>Wizards</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="553"/>
        <source>Nastavení programu</source>
        <translation>Program set-up</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="555"/>
        <source>Praxe malých zvířat</source>
        <translation>Small animal practice</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="557"/>
        <source>Praxe velkých zvířat</source>
        <translation>Large animal practice</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="559"/>
        <source>Servis</source>
        <translation>Service</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="560"/>
        <source>Služba</source>
        <translation>Command</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="561"/>
        <source>Skript</source>
        <translation>Script</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="562"/>
        <source>iSQL</source>
        <translation>iSQL</translation>
    </message>
    <message>
        <location filename="../app/menu_tree.cpp" line="563"/>
        <source>Údržba dat</source>
        <translation>Data maintenance</translation>
    </message>
    <message>
        <location filename="../core/plugin/core_openers.cpp" line="91"/>
        <source>Seznam směrů jízd</source>
        <translation>List of trip directions</translation>
    </message>
    <message>
        <location filename="../core/plugin/core_openers.cpp" line="92"/>
        <source>Seznam účelů jízd</source>
        <translation>List of trip purposes</translation>
    </message>
    <message>
        <location filename="../core/plugin/core_openers.cpp" line="96"/>
        <source>Seznam důvodů odpisů ze skladu</source>
        <translation>List of reasons for stock write-offs</translation>
    </message>
    <message>
        <location filename="../items/drug_commands.cpp" line="25"/>
        <location filename="../sales/sales_commands.cpp" line="38"/>
        <location filename="../invoicing/administration_commands.cpp" line="19"/>
        <source>Nemáte oprávnění pro tuto operaci!</source>
        <translation>You do not have permission for this operation!</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepDluhUpis</name>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="45"/>
        <source>Vytisknout dlužní úpis?</source>
        <translation>Print a promissory note?</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="52"/>
        <source>Datum splatnosti</source>
        <translation>Due date</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="54"/>
        <source>č.OP: ,r.č.:</source>
        <translation>ID card no.: ,birth no.:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="55"/>
        <source>č.OP popř. rodné číslo</source>
        <translation>ID card no. or birth number</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="80"/>
        <source>Uznání dluhu</source>
        <translation>Acknowledgement of debt</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="84"/>
        <source>Věřitel:</source>
        <translation>Creditor:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="88"/>
        <source>IČ:</source>
        <translation>IČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="88"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="89"/>
        <source>Tel:</source>
        <translation>Tel:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="89"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="101"/>
        <source>Dlužník:</source>
        <translation>Debtor:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="110"/>
        <source>Já, výše uvedený dlužník uznávám a prohlašuji, že výše uvedenému věřiteli zaplatím níže uvedenou dlužnou částku.</source>
        <translation>I, the debtor named above, acknowledge and declare that I will pay the creditor named above the amount owed given below.</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="112"/>
        <source>Uvedenou částku věřiteli dlužím z důvodu nezaplacení nákladů za ošetření svého zvířete dne </source>
        <translation>I owe the creditor this amount for unpaid costs of the treatment of my animal on </translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="114"/>
        <source>Ošetření provedl </source>
        <translation>Treatment given by </translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="115"/>
        <source>Dlužnou částku se zavazuji splatit věřiteli do </source>
        <translation>I undertake to pay the amount owed to the creditor by </translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="124"/>
        <source>Datum vystavení:</source>
        <translation>Date of issue:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="126"/>
        <source>Dlužná částka:</source>
        <translation>Amount owed:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="139"/>
        <source>podpis dlužníka</source>
        <translation>debtor&apos;s signature</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="148"/>
        <source>Vytištěno:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <location filename="../invoicing/promissory_note.cpp" line="152"/>
        <source>Strana:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepDodList</name>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="257"/>
        <source>počet</source>
        <translation>počet</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="258"/>
        <source>cena/jedn.</source>
        <translation>cena/jedn.</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="259"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="261"/>
        <source>zvíře chovu</source>
        <translation>zvíře chovu</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="275"/>
        <source>Celkem:</source>
        <translation>Celkem:</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepDodaciList</name>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="212"/>
        <source>počet</source>
        <translation>počet</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="213"/>
        <source>cena/jedn.</source>
        <translation>cena/jedn.</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="214"/>
        <source>bez DPH</source>
        <translation>bez DPH</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="215"/>
        <source>DPH%</source>
        <translation>DPH%</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="216"/>
        <source>celk.s DPH</source>
        <translation>celk.s DPH</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="218"/>
        <source>zvíře chovu</source>
        <translation>zvíře chovu</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="234"/>
        <source>Celkem bez DPH:</source>
        <translation>Celkem bez DPH:</translation>
    </message>
    <message>
        <location filename="../invoicing/delivery_notes.cpp" line="237"/>
        <source>Celkem s DPH:</source>
        <translation>Celkem s DPH:</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepDodaky0</name>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="137"/>
        <source>farma: </source>
        <translation>farm: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="138"/>
        <source> stáj: </source>
        <translation> stable: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="139"/>
        <source>zvíře: </source>
        <translation>animal: </translation>
    </message>
</context>
<context>
    <name>karmo::TfrepDodaky1</name>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="242"/>
        <source>farma: </source>
        <translation>farm: </translation>
    </message>
    <message>
        <location filename="../sales/delivery_note_overviews.cpp" line="243"/>
        <source>stáj: </source>
        <translation>stable: </translation>
    </message>
</context>
<context>
    <name>karmo::TfrepDokladyS</name>
    <message>
        <location filename="../sales/document_list_print.cpp" line="27"/>
        <source>adresa vet.správy nenalezena</source>
        <translation>address of the veterinary administration not found</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="37"/>
        <source>Farma: </source>
        <translation>Farm: </translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="37"/>
        <source>  Stáj: </source>
        <translation>  Stable: </translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="112"/>
        <source>PID: </source>
        <translation>PID: </translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="120"/>
        <source>Kč</source>
        <translation>CZK</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="146"/>
        <source> Kč</source>
        <translation> CZK</translation>
    </message>
    <message>
        <location filename="../sales/document_list_print.cpp" line="147"/>
        <source> EUR</source>
        <translation> EUR</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepPlatak</name>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="62"/>
        <source>Originál (doklad pro majitele)</source>
        <translation>Original (document for the owner)</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="63"/>
        <source>Kopie (doklad pro zakládání)</source>
        <translation>Copy (document for filing)</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="84"/>
        <source>PODKLAD PRO FAKTURACI</source>
        <translation>BASIS FOR INVOICING</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="88"/>
        <source>Platební výměr za veterinární činnost</source>
        <translation>Payment assessment for veterinary services</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="93"/>
        <source>Datum vystavení</source>
        <translation>Date of issue</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="95"/>
        <source>Majitel</source>
        <translation>Owner</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="96"/>
        <source>Bydliště</source>
        <translation>Residence</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="98"/>
        <source>DIČ</source>
        <translation>VAT ID</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="99"/>
        <source>Série, číslo</source>
        <translation>Series, number</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="111"/>
        <source>IČ: </source>
        <translation>Company ID: </translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="111"/>
        <source>, DIČ: </source>
        <translation>, VAT ID: </translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="121"/>
        <source>účtované období: </source>
        <translation>period charged: </translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="134"/>
        <source>Počet zvířat</source>
        <translation>Number of animals</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="135"/>
        <source>Druh zvířat</source>
        <translation>Kind of animals</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="136"/>
        <source>Polož. sazeb.</source>
        <translation>Tariff item</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="137"/>
        <source>Úkon</source>
        <translation>Service</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="138"/>
        <source>Úhrada v Kč</source>
        <translation>Payment in CZK</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="142"/>
        <source>Osvobozeno od DPH §35a Zák.č.588/1992</source>
        <translation>Osvobozeno od DPH §35a Zák.č.588/1992</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="143"/>
        <source>Částka DPH</source>
        <translation>VAT amount</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="151"/>
        <source>Úkony celkem</source>
        <translation>Services total</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="152"/>
        <source>Léky</source>
        <translation>Drugs</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="153"/>
        <source>Léky + materiál celkem</source>
        <translation>Drugs + material total</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="154"/>
        <source>Náhrada za léčiva celkem (zaokrouhleno)</source>
        <translation>Drugs compensation total (rounded)</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="156"/>
        <source>Ustájení celkem</source>
        <translation>Stabling total</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="157"/>
        <source>Ostatní poplatky  (cestovné)</source>
        <translation>Other fees  (travel)</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="158"/>
        <source>Částka celkem bez DPH</source>
        <translation>Total excl. VAT</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="160"/>
        <source>Celkem k úhradě</source>
        <translation>Total to pay</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="181"/>
        <source>hal. vyrovnání:   </source>
        <translation>rounding:   </translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="187"/>
        <source>Zaplaceno hotově</source>
        <translation>Paid in cash</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="189"/>
        <location filename="../invoicing/payment_assessment.cpp" line="193"/>
        <source>Kč</source>
        <translation>CZK</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="190"/>
        <source>Bude majitelem poukázáno na účet</source>
        <translation>To be paid by the owner to the account</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="198"/>
        <source>Razítko a podpis pracovníka</source>
        <translation>Stamp and signature of the worker</translation>
    </message>
    <message>
        <location filename="../invoicing/payment_assessment.cpp" line="200"/>
        <source>Podpis majitele</source>
        <translation>Owner&apos;s signature</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepProdejka</name>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="231"/>
        <source>položka</source>
        <translation>item</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="232"/>
        <source>počet</source>
        <translation>quantity</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="233"/>
        <source>cena/jedn.</source>
        <translation>cena/jedn.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="234"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="249"/>
        <source>Celkem:</source>
        <translation>Celkem:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="253"/>
        <source>hal.vyrovnání:</source>
        <translation>rounding:</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="265"/>
        <source>Osvobozeno od DPH §57 Zák.č.235/2004Sb. Datum zdaň.plnění je shodné s datem vystavení.</source>
        <translation>Exempt from VAT under §57 of Act No. 235/2004 Coll. The date of taxable supply is the date of issue.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="266"/>
        <source>Prodejce neni plátce DPH</source>
        <translation>The seller is not a VAT payer</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepProdejkaDPH</name>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="176"/>
        <source>položka</source>
        <translation>item</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="177"/>
        <source>počet</source>
        <translation>quantity</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="178"/>
        <source>cena/jedn.</source>
        <translation>cena/jedn.</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="179"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="180"/>
        <location filename="../sales/sales_slip_prints.cpp" line="207"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="181"/>
        <source>celk. vč. DPH</source>
        <translation>total incl. VAT</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="200"/>
        <source>sazba daně</source>
        <translation>tax rate</translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="200"/>
        <source>základ </source>
        <translation>base </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="200"/>
        <source>částka DPH </source>
        <translation>VAT amount </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="200"/>
        <source>včetně DPH </source>
        <translation>incl. VAT </translation>
    </message>
    <message>
        <location filename="../sales/sales_slip_prints.cpp" line="218"/>
        <source>hal.vyrovnání:</source>
        <translation>rounding:</translation>
    </message>
</context>
<context>
    <name>karmo::TfrepStZakazka</name>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="219"/>
        <source>Potvrzení o provedených veterinárních akcích pro státní zakázku</source>
        <translation>Potvrzení o provedených veterinárních akcích pro státní zakázku</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="223"/>
        <source>od </source>
        <translation>od </translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="223"/>
        <source> do </source>
        <translation> do </translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="228"/>
        <source>Veterinární zařízení</source>
        <translation>Veterinární zařízení</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="230"/>
        <location filename="../invoicing/state_order_statement.cpp" line="269"/>
        <location filename="../invoicing/state_order_statement.cpp" line="307"/>
        <source>, reg.č.: </source>
        <translation>, reg.č.: </translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="236"/>
        <source>IČ:</source>
        <translation>IČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="237"/>
        <source>DIČ:</source>
        <translation>DIČ:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="238"/>
        <source>Tel:</source>
        <translation>Tel:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="239"/>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="248"/>
        <source>Chovatel</source>
        <translation>Chovatel</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="254"/>
        <source>IČ: </source>
        <translation>IČ: </translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="256"/>
        <source>   DIČ: </source>
        <translation>   DIČ: </translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="267"/>
        <source>farma:</source>
        <translation>farma:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="272"/>
        <source>stáj:</source>
        <translation>stáj:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="277"/>
        <source>k.ú.:</source>
        <translation>k.ú.:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="282"/>
        <source>zvířata:</source>
        <translation>zvířata:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="287"/>
        <source>Celk.počet:</source>
        <translation>Celk.počet:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="306"/>
        <source>pracovník:</source>
        <translation>pracovník:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="310"/>
        <source>Placeno chovatelem</source>
        <translation>Placeno chovatelem</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="310"/>
        <source>Placeno státem</source>
        <translation>Placeno státem</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="312"/>
        <source>kód úkonu</source>
        <translation>kód úkonu</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="313"/>
        <source>název</source>
        <translation>název</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="314"/>
        <location filename="../invoicing/state_order_statement.cpp" line="348"/>
        <source>počet</source>
        <translation>počet</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="316"/>
        <location filename="../invoicing/state_order_statement.cpp" line="350"/>
        <source>cena</source>
        <translation>cena</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="317"/>
        <location filename="../invoicing/state_order_statement.cpp" line="351"/>
        <source>celkem</source>
        <translation>celkem</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="320"/>
        <location filename="../invoicing/state_order_statement.cpp" line="354"/>
        <source>DPH%</source>
        <translation>DPH%</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="321"/>
        <source>celk.s DPH</source>
        <translation>celk.s DPH</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="347"/>
        <source>Aplikované léky a použitý materiál</source>
        <translation>Aplikované léky a použitý materiál</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="373"/>
        <source>Celkem:</source>
        <translation>Celkem:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="377"/>
        <source>Celkem vč. daně:</source>
        <translation>Celkem vč. daně:</translation>
    </message>
    <message>
        <location filename="../invoicing/state_order_statement.cpp" line="388"/>
        <source>Strana: </source>
        <translation>Strana: </translation>
    </message>
</context>
<context>
    <name>karmo::TfrmSelectPrinter</name>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="6"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="202"/>
        <source>Výběr tiskárny</source>
        <translation>Printer selection</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="203"/>
        <source>&amp;Tiskárna</source>
        <translation>&amp;Printer</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="28"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="204"/>
        <source>Rozsah tisku</source>
        <translation>Print range</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="205"/>
        <source>&amp;Vše</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="44"/>
        <location filename="../core/report/printer_select_dialog.ui" line="77"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="206"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="209"/>
        <source>Strany</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="84"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="211"/>
        <source>Zadejte čísla nebo rozsah stránek oddělené čárkou. Například 1,3,5,12-19.</source>
        <translation>Enter page numbers or page ranges separated by commas. For example 1,3,5,12-19.</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="51"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="207"/>
        <source>&amp;od:</source>
        <translation>&amp;from:</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="64"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="208"/>
        <source>&amp;do:</source>
        <translation>&amp;to:</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="94"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="213"/>
        <source>Kopie</source>
        <translation>Copies</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="100"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="214"/>
        <source>&amp;Počet kopií</source>
        <translation>&amp;Number of copies</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="130"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="215"/>
        <source>Duplex</source>
        <translation>Duplex</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="149"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="216"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.ui" line="159"/>
        <location filename="../build/karmo_lib_autogen/include/core/report/ui_printer_select_dialog.h" line="217"/>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.cpp" line="84"/>
        <source>Prosím počkejte...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.cpp" line="87"/>
        <source>Tiskárna podporuje tisk více kopií</source>
        <translation>The printer supports printing several copies</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.cpp" line="90"/>
        <source>Tiskárna nepodporuje tisk více kopií</source>
        <translation>The printer does not support printing several copies</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.cpp" line="169"/>
        <source>Zadejte čísla nebo rozsah stránek oddělené čárkou.</source>
        <translation>Enter page numbers or page ranges separated by commas.</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.cpp" line="170"/>
        <source>Například 1,3,5,12-19.</source>
        <translation>For example 1,3,5,12-19.</translation>
    </message>
    <message>
        <location filename="../core/report/printer_select_dialog.cpp" line="188"/>
        <source>&apos;%1&apos; není platné celé číslo</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
    </message>
</context>
<context>
    <name>karmo::UsersList</name>
    <message>
        <location filename="../core/users/users_list.cpp" line="47"/>
        <source>Jméno</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../core/users/users_list.cpp" line="47"/>
        <source>Aktivní</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../core/users/users_list.cpp" line="47"/>
        <source>Sklad</source>
        <translation>Stock</translation>
    </message>
    <message>
        <location filename="../core/users/users_list.ui" line="27"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_users_list.h" line="82"/>
        <source>Přidat</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../core/users/users_list.ui" line="34"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_users_list.h" line="83"/>
        <source>Opravit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../core/users/users_list.ui" line="41"/>
        <location filename="../build/karmo_lib_autogen/include/core/users/ui_users_list.h" line="84"/>
        <source>Odstranit</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>karmo::UsersReport</name>
    <message>
        <location filename="../core/users/users_report.cpp" line="21"/>
        <source>jméno</source>
        <translation>name</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="22"/>
        <source>středisko</source>
        <translation>centre</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="23"/>
        <source>pracoviště</source>
        <translation>workplace</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="24"/>
        <source>zařazení</source>
        <translation>position</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="25"/>
        <source>telefon</source>
        <translation>phone</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="26"/>
        <source>reg. číslo</source>
        <translation>reg. number</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="40"/>
        <source>Seznam uživatelů</source>
        <translation>List of users</translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="74"/>
        <source>Počet uživatelů: </source>
        <translation>Number of users: </translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="80"/>
        <source>Vytištěno: </source>
        <translation>Printed: </translation>
    </message>
    <message>
        <location filename="../core/users/users_report.cpp" line="84"/>
        <source>Strana: </source>
        <translation>Page: </translation>
    </message>
</context>
<context>
    <name>karmo::VisitActionsPanel</name>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="186"/>
        <source>Cestovné</source>
        <translation>Travel</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="15"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="187"/>
        <source>km:</source>
        <translation>km:</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="188"/>
        <source>směr:</source>
        <translation>direction:</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="190"/>
        <source>zaúčtuje cestovné a vytvoří záznam v knize jízd</source>
        <translation>charges the travel and creates a logbook entry</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="192"/>
        <source>&amp;Zaúčtovat</source>
        <translation>&amp;Post</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="194"/>
        <source>vytvoří záznam v knize jízd bez zaúčtování</source>
        <translation>creates a logbook entry without charging</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="20"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="196"/>
        <source>&amp;Jen do KJ</source>
        <translation>&amp;Logbook only</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="23"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="198"/>
        <source>zobrazí knihu jízd</source>
        <translation>shows the logbook</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="23"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="200"/>
        <source>KJ</source>
        <translation>LB</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="26"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="201"/>
        <source>Příští návštěva:</source>
        <translation>Next visit:</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="50"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="202"/>
        <source>&amp;Vakcinace</source>
        <translation>&amp;Vaccination</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="51"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="203"/>
        <source>Od&amp;červení</source>
        <translation>De&amp;worming</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="205"/>
        <source>předdefinované akce ostatní</source>
        <translation>other predefined actions</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.ui" line="52"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_actions_panel.h" line="207"/>
        <source>Skup&amp;ina</source>
        <translation>Gro&amp;up</translation>
    </message>
    <message>
        <location filename="../casecard/visit_actions_panel.cpp" line="169"/>
        <source>Cestovné bylo zaneseno do knihy jízd.</source>
        <translation>The travel has been entered into the logbook.</translation>
    </message>
</context>
<context>
    <name>karmo::VisitItemsPage</name>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="13"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="264"/>
        <source>Zaúčtovat nový lék</source>
        <translation>Charge a new drug</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="13"/>
        <location filename="../casecard/visit_items_page.ui" line="30"/>
        <location filename="../casecard/visit_items_page.ui" line="43"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="266"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="285"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="288"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="268"/>
        <source>Zaúčtovat nový lék ze skladu</source>
        <translation>Charge a new drug from stock</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="270"/>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="15"/>
        <location filename="../casecard/visit_items_page.ui" line="31"/>
        <location filename="../casecard/visit_items_page.ui" line="44"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="271"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="286"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="289"/>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="16"/>
        <location filename="../casecard/visit_items_page.ui" line="32"/>
        <location filename="../casecard/visit_items_page.ui" line="45"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="272"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="287"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="290"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="17"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="274"/>
        <source>Tisk receptu</source>
        <translation>Print prescription</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="17"/>
        <location filename="../casecard/visit_items_page.ui" line="18"/>
        <location filename="../casecard/visit_items_page.cpp" line="108"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="276"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="280"/>
        <source>Rp</source>
        <translation>Rx</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="18"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="278"/>
        <source>Tisk uživatelského receptu</source>
        <translation>Print user prescription</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="282"/>
        <source>Seznam Magistraliter</source>
        <translation>Magistral preparations list</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="19"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="284"/>
        <source>Mg</source>
        <translation>Mg</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="292"/>
        <source>Zaúčtovat paušál za úkony</source>
        <translation>Charge flat fee for procedures</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="46"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="294"/>
        <source>P</source>
        <translation>F</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="47"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="296"/>
        <source>Dopočítat a zaúčtovat paušál za úkony do celk. ceny ošetření</source>
        <translation>Calculate and charge a flat fee for procedures up to the total treatment price</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="47"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="298"/>
        <source>C</source>
        <translation>T</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="300"/>
        <source>Zaúčtovat příspěvek na státní zakázku</source>
        <translation>Charge the state-ordered contribution</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="48"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="302"/>
        <source>SP</source>
        <translation>SC</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="53"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="303"/>
        <source>s razítkem</source>
        <translation>with stamp</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="54"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="305"/>
        <source>Otevře okno s chorobopisem</source>
        <translation>Opens the medical history window</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="54"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="307"/>
        <source>Chorobopis</source>
        <translation>Medical history</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="309"/>
        <source>hromadné zaúčtování léků, úkonů a pzt</source>
        <translation>bulk charging of drugs, procedures and supplies</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.ui" line="56"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_visit_items_page.h" line="311"/>
        <source>Kalkulace</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="107"/>
        <source>Název léku</source>
        <translation>Drug name</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="107"/>
        <location filename="../casecard/visit_items_page.cpp" line="109"/>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>Zvíře chovu</source>
        <translation>Herd animal</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="107"/>
        <source>Dávkování</source>
        <translation>Dosage</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="107"/>
        <location filename="../casecard/visit_items_page.cpp" line="109"/>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>Počet</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="108"/>
        <location filename="../casecard/visit_items_page.cpp" line="110"/>
        <source>Cena/ks</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="108"/>
        <location filename="../casecard/visit_items_page.cpp" line="110"/>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>Celkem</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="108"/>
        <location filename="../casecard/visit_items_page.cpp" line="110"/>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>DPH%</source>
        <translation>VAT%</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="109"/>
        <source>Název materiálu / ostatní</source>
        <translation>Material / other name</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>Název úkonu</source>
        <translation>Procedure name</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="112"/>
        <source>Cena</source>
        <translation>Price</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="93"/>
        <location filename="../casecard/visit_items_page.cpp" line="120"/>
        <source>Seznam úkonů k návštěvě</source>
        <translation>List of procedures for the visit</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="331"/>
        <location filename="../casecard/visit_items_page.cpp" line="358"/>
        <source>Návštěva již byla vyúčtována.</source>
        <translation>The visit has already been invoiced.</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="332"/>
        <source>Záznam nelze opravit!</source>
        <translation>The record cannot be edited!</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="359"/>
        <source>Záznam nelze smazat!</source>
        <translation>The record cannot be deleted!</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="362"/>
        <source>Jste si jist(a), že chcete smazat vybraný záznam?</source>
        <translation>Are you sure you want to delete the selected record?</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="369"/>
        <source>Přejete si smazat také záznam z knihy jízd?</source>
        <translation>Do you also want to delete the record from the logbook?</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="384"/>
        <source>zadejte paušál</source>
        <translation>enter the flat fee</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="384"/>
        <source>výše paušálu</source>
        <translation>flat fee amount</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="393"/>
        <source>zadejte cekovou cenu návštěvy</source>
        <translation>enter the total price of the visit</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="393"/>
        <source>účet celkem</source>
        <translation>bill total</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="400"/>
        <source>Celková suma za návštěvu musí být větší než </source>
        <translation>The total amount for the visit must be greater than </translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="410"/>
        <source>zadejte výši příspěvku</source>
        <translation>enter the contribution amount</translation>
    </message>
    <message>
        <location filename="../casecard/visit_items_page.cpp" line="410"/>
        <source>výše příspěvku</source>
        <translation>contribution amount</translation>
    </message>
</context>
<context>
    <name>karmo::VitalSignsPanel</name>
    <message>
        <location filename="../casecard/vital_signs_panel.ui" line="10"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_panel.h" line="89"/>
        <source>Teplota</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_panel.ui" line="12"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_panel.h" line="90"/>
        <source>Tep</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs_panel.ui" line="14"/>
        <location filename="../build/karmo_lib_autogen/include/casecard/ui_vital_signs_panel.h" line="91"/>
        <source>Dech</source>
        <translation>Respiration</translation>
    </message>
</context>
<context>
    <name>karmo::VitalSignsReport</name>
    <message>
        <location filename="../casecard/vital_signs.cpp" line="196"/>
        <source>Záznam hodnot triasu</source>
        <translation>TPR values record</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs.cpp" line="220"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs.cpp" line="220"/>
        <source>Teplota</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs.cpp" line="220"/>
        <source>Tep</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs.cpp" line="220"/>
        <source>Dech</source>
        <translation>Respiration</translation>
    </message>
    <message>
        <location filename="../casecard/vital_signs.cpp" line="241"/>
        <source>Strana:</source>
        <translation>Page:</translation>
    </message>
</context>
</TS>
