#!/usr/bin/env python3
"""Role mapping of corvanel-check --format auto on small address lists laid out as national
address registers, open address data and contact and order exports publish them.

Usage: python3 bench/measure-role-layouts.py CORVANEL_CHECK [--verbose]

Each list below has the column layout its source documents (header names as the source writes
them, or no header) with a few made-up rows. A list counts as right when every role of the JSON
summary is the column expected, and a role the list lacks is mapped to no column. The house
number column is not a role of the summary; a list that has one expects its street name column
as address1.
"""
import json
import os
import subprocess
import sys
import tempfile

# name, text, expected 1-based columns (roles not named are expected absent)
LISTS = [
    ("France BAN", "numero;rep;nom_voie;code_postal;code_insee;nom_commune\n"
     "12;;rue de la Paix;75002;75102;Paris\n4;bis;place Bellecour;69002;69382;Lyon\n8;;quai du Port;13002;13202;Marseille\n",
     {"address1": 3, "postalcode": 4, "city": 6}),
    ("Germany house coordinates", "Straße;Hausnummer;Hausnummernzusatz;PLZ;Ort;Gemeinde;Bundesland\n"
     "Hauptstraße;5;a;10115;Berlin;Berlin;Berlin\nLindenallee;12;;50968;Köln;Köln;Nordrhein-Westfalen\n"
     "Am Mühlweg;3;;80331;München;München;Bayern\n",
     {"address1": 1, "postalcode": 4, "city": 5, "state": 7}),
    ("Netherlands BAG", "openbareruimte,huisnummer,huisletter,huisnummertoevoeging,postcode,woonplaats,gemeente,provincie\n"
     "Kerkstraat,8,,,1017GC,Amsterdam,Amsterdam,Noord-Holland\nLange Voorhout,34,A,,2514EG,Den Haag,Den Haag,Zuid-Holland\n"
     "Coolsingel,40,,2,3011AD,Rotterdam,Rotterdam,Zuid-Holland\n",
     {"address1": 1, "postalcode": 5, "city": 6, "state": 8}),
    ("Italy street numbers", "indirizzo;civico;esponente;CAP;comune;provincia\n"
     "Via Roma;10;;00184;Roma;RM\nCorso Buenos Aires;5;B;20124;Milano;MI\nPiazza San Marco;1;;30124;Venezia;VE\n",
     {"address1": 1, "postalcode": 4, "city": 5, "state": 6}),
    ("Spain street register", "tipo_via;nombre_via;numero;codigo_postal;municipio;provincia\n"
     "CALLE;Mayor;5;28013;Madrid;Madrid\nAVENIDA;Diagonal;640;08017;Barcelona;Barcelona\nPLAZA;España;1;41013;Sevilla;Sevilla\n",
     {"address1": 2, "postalcode": 4, "city": 5, "state": 6}),
    ("Portugal postal", "morada;código postal;localidade;distrito\n"
     "Rua Augusta 100;1100-053;Lisboa;Lisboa\nAvenida dos Aliados 5;4000-064;Porto;Porto\nRua Ferreira Borges 20;3000-180;Coimbra;Coimbra\n",
     {"address1": 1, "postalcode": 2, "city": 3, "state": 4}),
    ("Poland address points", "województwo;powiat;gmina;miejscowość;ulica;numer porządkowy;kod pocztowy\n"
     "małopolskie;Kraków;Kraków;Kraków;Floriańska;15;31-019\npomorskie;Gdańsk;Gdańsk;Gdańsk;Długa;47;80-827\n"
     "mazowieckie;Warszawa;Warszawa;Warszawa;Marszałkowska;10;00-590\n",
     {"state": 1, "city": 4, "address1": 5, "postalcode": 7}),
    ("Denmark DAR", "vejnavn;husnr;etage;dør;postnr;postnrnavn;kommunekode\n"
     "Lærkevej;9C;1;tv;9293;Kongerslev;0851\nVesterbrogade;3;;;1620;København V;0101\nStrøget;12;2;th;1160;København K;0101\n",
     {"address1": 1, "postalcode": 5, "city": 6}),
    ("Sweden postal", "Namn;Gatuadress;Postnummer;Postort;Län\n"
     "Anna;Storgatan 1;111 22;Stockholm;Stockholms län\nBo;Kungsgatan 5;411 19;Göteborg;Västra Götalands län\n"
     "Cia;Drottninggatan 9;211 11;Malmö;Skåne län\n",
     {"address1": 2, "postalcode": 3, "city": 4, "state": 5}),
    ("Norway addresses", "adressenavn;nummer;bokstav;postnummer;poststed;kommunenavn\n"
     "Karl Johans gate;22;;0159;OSLO;OSLO\nBryggen;5;B;5003;BERGEN;BERGEN\nMunkegata;10;;7011;TRONDHEIM;TRONDHEIM\n",
     {"address1": 1, "postalcode": 4, "city": 5}),
    ("Finland addresses", "katunimi;osoitenumero;postinumero;postitoimipaikka;kunta\n"
     "Mannerheimintie;1;00100;Helsinki;Helsinki\nHämeenkatu;10;33100;Tampere;Tampere\nAurakatu;8;20100;Turku;Turku\n",
     {"address1": 1, "postalcode": 3, "city": 4}),
    ("Japan address points", "都道府県,市区町村,町域,番地,郵便番号\n"
     "東京都,千代田区,丸の内,1-9-1,100-0005\n大阪府,大阪市北区,梅田,3-1-1,530-0001\n京都府,京都市下京区,東塩小路町,901,600-8216\n",
     {"state": 1, "city": 2, "address1": 3, "postalcode": 5}),
    ("OpenStreetMap export", "addr:housenumber,addr:street,addr:postcode,addr:city,addr:country\n"
     "5,Hauptstraße,10115,Berlin,DE\n12,Rue de la Paix,75002,Paris,FR\n8,Kerkstraat,1017 GC,Amsterdam,NL\n",
     {"address1": 2, "postalcode": 3, "city": 4, "country": 5}),
    ("OpenAddresses output", "LON,LAT,NUMBER,STREET,UNIT,CITY,DISTRICT,REGION,POSTCODE,ID,HASH\n"
     "-97.74,30.27,12,OAK ST,,AUSTIN,TRAVIS,TX,73301,1,a1b2\n-71.06,42.36,9,ELM AVE,2,BOSTON,SUFFOLK,MA,02108,2,c3d4\n"
     "-104.99,39.74,400,PINE RD,,DENVER,DENVER,CO,80202,3,e5f6\n",
     {"address1": 4, "address2": 5, "city": 6, "state": 8, "postalcode": 9}),
    ("contact export, business address", "First Name,Last Name,Company,Business Street,Business City,Business State,"
     "Business Postal Code,Business Country/Region,E-mail Address\n"
     "Ann,Lee,Acme,12 Oak St,Austin,TX,73301,United States,ann@example.com\n"
     "Bo,Diaz,Initech,9 Elm Ave,Boston,MA,02108,United States,bo@example.com\n",
     {"address1": 4, "city": 5, "state": 6, "postalcode": 7, "country": 8}),
    ("order export, delivery and invoice", "order_id,customer,delivery_address,delivery_city,delivery_zipcode,"
     "invoice_zipcode,status\n1001,Ann Lee,12 Oak St,Austin,73301,73301,active\n1002,Bo Diaz,9 Elm Ave,Boston,02108,02110,closed\n"
     "1003,Cy Moon,400 Pine Rd,Denver,80202,80202,active\n",
     {"address1": 3, "city": 4, "postalcode": 5}),
    ("account list with a record state", "Account,Street,City,State,Zip/Postal\n"
     "Acme,12 Oak St,Austin,active,73301\nInitech,9 Elm Ave,Boston,closed,02108\nUmbrella,400 Pine Rd,Denver,active,80202\n",
     {"address1": 2, "city": 3, "postalcode": 5}),
    ("no header, US", "40213,Ann Lee,12 Oak St,Austin,TX,73301\n51877,Bo Diaz,9 Elm Ave,Boston,MA,02108\n"
     "60342,Cy Moon,400 Pine Rd,Denver,CO,80202\n71234,Di Park,7 Bay Dr,Miami,FL,33101\n",
     {"address1": 3, "city": 4, "state": 5, "postalcode": 6}),
    ("no header, Europe", "Anna Schmidt;Hauptstraße 5;10115;Berlin;DE\nJean Dupont;12 rue de la Paix;75002;Paris;FR\n"
     "Piet Jansen;Kerkstraat 8;1017 GC;Amsterdam;NL\nMario Rossi;Via Roma 10;00184;Roma;IT\n",
     {"address1": 2, "postalcode": 3, "city": 4, "country": 5}),
    ("no header, house numbers apart", "Hauptstraße;5;10115;Berlin\nLindenallee;12a;50968;Köln\nAm Mühlweg;3;80331;München\n"
     "Königstraße;1;90402;Nürnberg\n",
     {"address1": 1, "postalcode": 3, "city": 4}),
    ("no header, ZIPs without leading zero", "12 Oak St,Hartford,CT,6103\n9 Elm Ave,Springfield,MA,1105\n"
     "400 Pine Rd,Trenton,NJ,8608\n7 Bay Dr,Austin,TX,73301\n",
     {"address1": 1, "city": 2, "state": 3, "postalcode": 4}),
    ("Brazil", "logradouro;número;bairro;cidade;uf;cep\nRua Augusta;100;Consolação;São Paulo;SP;01305-000\n"
     "Avenida Atlântica;5;Copacabana;Rio de Janeiro;RJ;22021-001\nRua da Bahia;20;Centro;Belo Horizonte;MG;30160-011\n",
     {"address1": 1, "address2": 3, "city": 4, "state": 5, "postalcode": 6}),
    ("title lines padded", "Customer addresses,,,\n,,,\nName,Address,Town,Post code\n"
     "Ann,1 High St,London,SW1A 1AA\nBo,2 Low Rd,Leeds,LS1 4AP\n",
     {"address1": 2, "city": 3, "postalcode": 4}),
    ("header cells with no-break space and quotes", "Name, \"Street\",City\u00a0,\"Zip\" \n"
     "Ann, 12 Oak St,Austin,73301\nBo, 9 Elm Ave,Boston,02108\n",
     {"address1": 2, "city": 3, "postalcode": 4}),
    ("GeoNames postal codes, no header", "DE\t80331\tMünchen\tBayern\tBY\tOberbayern\t091\tMünchen, Kreisfreie Stadt\t09162\t48.1372\t11.5755\t4\n"
     "DE\t50667\tKöln\tNordrhein-Westfalen\tNW\tRegierungsbezirk Köln\t053\tKöln, Kreisfreie Stadt\t05315\t50.9384\t6.9599\t4\n"
     "DE\t01067\tDresden\tSachsen\tSN\tDirektionsbezirk Dresden\t142\tDresden, Stadt\t14612\t51.0577\t13.7322\t4\n"
     "DE\t80997\tMünchen\tBayern\tBY\tOberbayern\t091\tMünchen, Kreisfreie Stadt\t09162\t48.1803\t11.4922\t4\n"
     "DE\t24103\tKiel\tSchleswig-Holstein\tSH\t\t00\tKiel, Landeshauptstadt\t01002\t54.3213\t10.1349\t4\n"
     "DE\t99084\tErfurt\tThüringen\tTH\t\t00\tErfurt, Stadt\t16051\t50.9787\t11.0328\t4\n",
     {"country": 1, "postalcode": 2, "city": 3, "state": 4}),
    ("GeoNames postal codes, header", "country code\tpostal code\tplace name\tadmin name1\tadmin code1\tlatitude\tlongitude\taccuracy\n"
     "US\t99553\tAkutan\tAlaska\tAK\t54.143\t-165.7854\t1\nUS\t35004\tMoody\tAlabama\tAL\t33.6035\t-86.4668\t4\n"
     "US\t85001\tPhoenix\tArizona\tAZ\t33.4484\t-112.074\t4\n",
     {"country": 1, "postalcode": 2, "city": 3, "state": 4}),
    ("Brazil municipalities", "codigo_ibge;nome;uf\n3550308;São Paulo;SP\n3304557;Rio de Janeiro;RJ\n"
     "3106200;Belo Horizonte;MG\n5300108;Brasília;DF\n2927408;Salvador;BA\n",
     {"city": 2, "state": 3}),
    ("Denmark postal numbers", "postnr;navn\n8000;Aarhus C\n5000;Odense C\n9000;Aalborg\n6700;Esbjerg\n7100;Vejle\n",
     {"postalcode": 1, "city": 2}),
    ("Denmark postal numbers, no header", "8000;Aarhus C\n5000;Odense C\n9000;Aalborg\n6700;Esbjerg\n7100;Vejle\n4000;Roskilde\n",
     {"postalcode": 1, "city": 2}),
    ("France communes", "code_insee,nom,code_postal\n01001,L'Abergement-Clémenciat,01400\n02001,Abbécourt,02300\n"
     "13055,Marseille,13001\n31555,Toulouse,31000\n67482,Strasbourg,67000\n",
     {"city": 2, "postalcode": 3}),
    ("UN/LOCODE", ",AD,ALV,Andorra la Vella,Andorra la Vella,,--34-6--,AI,0601,,4230N 00131E,\n"
     ",AD,CAN,Canillo,Canillo,,--3-----,RL,0307,,4234N 00135E,\n,AD,ENC,Encamp,Encamp,,--3-----,RL,0307,,4232N 00132E,\n"
     ",AD,ESC,Escaldes-Engordany,Escaldes-Engordany,,--3-----,RL,0603,,4231N 00133E,\n"
     ",AD,LMA,La Massana,La Massana,,--3-----,RL,0307,,4233N 00131E,\n,AD,ORD,Ordino,Ordino,,--3-----,RL,0307,,4234N 00133E,\n"
     ",AD,SJL,Sant Julià de Lòria,Sant Julia de Loria,,--3-----,RL,0603,,4228N 00129E,\n"
     ",AE,AUH,Abu Dhabi,Abu Dhabi,AZ,1-345---,AI,0307,,2428N 05422E,\n,AE,AJM,Ajman,Ajman,AJ,1-3-----,AI,0307,,2525N 05527E,\n"
     ",AE,DXB,Dubai,Dubai,DU,1-345---,AI,0307,,2515N 05516E,\n,AE,FJR,Fujairah,Fujairah,FU,1-3-----,AI,0307,,2507N 05620E,\n"
     ",AE,KLF,Khor al Fakkan,Khor al Fakkan,SH,1-3-----,RL,0307,,2520N 05621E,\n",
     {"country": 2, "city": 4}),
    ("world cities", "name,country,subcountry,geonameid\nles Escaldes,Andorra,Escaldes-Engordany,3040051\n"
     "Andorra la Vella,Andorra,Andorra la Vella,3041563\nUmm al Qaywayn,United Arab Emirates,Umm al Qaywayn,290594\n"
     "Ras al-Khaimah,United Arab Emirates,Raʼs al Khaymah,291074\nKhawr Fakkān,United Arab Emirates,Ash Shāriqah,291696\n",
     {"city": 1, "country": 2, "state": 3}),
    ("record linkage, Australia", "rec_id,given_name,surname,street_number,address_1,address_2,suburb,postcode,state,date_of_birth,soc_sec_id\n"
     "rec-1-org,michaela,neumann,8,stanley street,miami,winston hills,4223,nsw,19151111,5304218\n"
     "rec-2-org,courtney,painter,12,pinkerton circuit,bega flats,richlands,4560,vic,19161214,4066625\n"
     "rec-3-org,charles,green,38,salkauskas crescent,kela,dapto,4566,nsw,19480930,4365168\n"
     "rec-4-org,vanessa,parr,905,macquoid place,broadbridge manor,south grafton,2135,sa,19951119,9239102\n"
     "rec-5-org,mikayla,malloney,37,randwick road,avalind,hoppers crossing,4552,vic,19860208,7207688\n",
     {"address1": 5, "address2": 6, "city": 7, "postalcode": 8, "state": 9}),
    ("record linkage, Australia, no header",
     "michaela,neumann,8,stanley street,miami,winston hills,4223,nsw,19151111,5304218\n"
     "courtney,painter,12,pinkerton circuit,,richlands,4560,vic,19161214,4066625\n"
     "charles,green,38,salkauskas crescent,kela,dapto,4566,nsw,19480930,4365168\n"
     "vanessa,parr,905,macquoid place,,south grafton,2135,sa,19951119,9239102\n"
     "mikayla,malloney,37,randwick road,avalind,hoppers crossing,4552,vic,19860208,7207688\n"
     "liam,kerr,2,tullaroop street,,kingscliff,2487,qld,19770312,1844203\n",
     {"address1": 4, "address2": 5, "city": 6, "postalcode": 7, "state": 8}),
    ("customer numbers beside the street", "30481;Ann Lee;Hauptstraße;5;10115;Berlin\n52917;Bo Diaz;Lindenallee;12;50968;Köln\n"
     "61873;Cy Moon;Am Mühlweg;3;80331;München\n70422;Di Park;Königstraße;1;90402;Nürnberg\n",
     {"address1": 3, "postalcode": 5, "city": 6}),
    ("CRM billing and shipping", "Account Name,Billing Street,Billing City,Billing State/Province,Billing Zip/Postal Code,Billing Country,"
     "Shipping Street,Shipping City,Shipping State/Province,Shipping Zip/Postal Code,Shipping Country,Phone\n"
     "Acme,12 Oak St,Austin,TX,73301,,12 Oak St,Austin,TX,73301,USA,555-0100\n"
     "Initech,9 Elm Ave,Boston,MA,02108,,9 Elm Ave,Boston,MA,02108,USA,555-0101\n"
     "Umbrella,400 Pine Rd,Denver,CO,80202,USA,400 Pine Rd,Denver,CO,80202,USA,555-0102\n",
     {"address1": 2, "city": 3, "state": 4, "postalcode": 5, "country": 6}),
    ("contact export, numbered groups", "Name,Address 1 - Type,Address 1 - Street,Address 1 - City,Address 1 - Region,"
     "Address 1 - Postal Code,Address 1 - Country,Address 2 - Type,Address 2 - Street,Address 2 - City,Address 2 - Postal Code,Address 2 - Country\n"
     "Ann Lee,Home,12 Oak St,Austin,TX,73301,,Work,1 Main St,Dallas,75201,United States\n"
     "Bo Diaz,Home,9 Elm Ave,Boston,MA,02108,,Work,2 State St,Boston,02109,United States\n"
     "Cy Moon,Home,400 Pine Rd,Denver,CO,80202,United States,,,,,\n",
     {"address1": 3, "city": 4, "state": 5, "postalcode": 6, "country": 7}),
    ("client export with title lines", "Client List\nExported 2024-03-01\n\nClient Name,Email,Address,Address 2,City,State,Zip,Country\n"
     "Acme,ann@example.com,12 Oak St,Suite 200,Austin,TX,73301,US\nInitech,bo@example.com,9 Elm Ave,,Boston,MA,02108,US\n"
     "Umbrella,cy@example.com,400 Pine Rd,Floor 3,Denver,CO,80202,US\n",
     {"address1": 3, "address2": 4, "city": 5, "state": 6, "postalcode": 7, "country": 8}),
    ("Japanese addresses, one column", "住所\n東京都千代田区丸の内1-9-1\n大阪府大阪市北区梅田3-1-1\n京都府京都市下京区東塩小路町901\n"
     "北海道札幌市中央区北5条西4-7\n",
     {"address1": 1}),
    ("Japanese addresses, one column, no header", "東京都千代田区丸の内1-9-1\n大阪府大阪市北区梅田3-1-1\n京都府京都市下京区東塩小路町901\n"
     "北海道札幌市中央区北5条西4-7\n福岡県福岡市博多区博多駅中央街1-1\n",
     {"address1": 1}),
    ("Netherlands, no header", "Kerkstraat;8;1017 GC;Amsterdam\nLange Voorhout;34A;2514 EG;Den Haag\nCoolsingel;40-2;3011 AD;Rotterdam\n"
     "Oudegracht;157bis;3511 AL;Utrecht\nGrote Markt;1;9711 LV;Groningen\n",
     {"address1": 1, "postalcode": 3, "city": 4}),
]

ROLES = ["address1", "address2", "postalcode", "city", "state", "country", "locale"]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    check = sys.argv[1]
    verbose = "--verbose" in sys.argv
    right = 0
    roles_right = roles_total = 0
    with tempfile.TemporaryDirectory() as folder:
        for index, (name, text, expected) in enumerate(LISTS):
            path = os.path.join(folder, f"list{index}.csv")
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            result = subprocess.run([check, "--json", "--format", "auto", path], capture_output=True, text=True)
            columns = json.loads(result.stdout)["columns"]
            misses = [f"{role} {columns[role]} (expected {expected.get(role)})" for role in ROLES
                      if columns[role] != expected.get(role)]
            roles_total += len(ROLES)
            roles_right += len(ROLES) - len(misses)
            if not misses:
                right += 1
            if misses or verbose:
                print(f"  {name}: " + ("; ".join(misses) if misses else "right"))
    print(f"lists right: {right} of {len(LISTS)}; roles right: {roles_right} of {roles_total} (absent roles included)")


if __name__ == "__main__":
    main()
