c:,c:\swim\entry,1,taikai.kek
