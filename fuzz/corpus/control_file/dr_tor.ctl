c:,c:\swim\data
